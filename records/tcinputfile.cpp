/*
 * Creates inputs and stores or reads their URI field, which is kept whole or left empty.
 */
#include "records/tcinputfile.h"

#include "records/tcfieldtext.h"

TcInputFile* TcInputFile::create(int32_t tag)
{
    TcInputFile* input = new TcInputFile;
    input->tag = tag;
    return input;
}

bool TcInputFile::setUri(const QString& text)
{
    return TcFieldText::copyWhole(uri, sizeof(uri), text);
}

QString TcInputFile::uriText() const
{
    return tcFieldText(uri);
}
