#pragma once

#include "records/tcmediainfo.h"

#include <QString>

#include <cstdint>

// One engine input of an edit record: the engine-form URI and the probed description.
struct TcInputFile
{
    enum Tag : int32_t
    {
        OwnSource = 0,
        ExtraInput = 1
    };
    enum
    {
        UriSize = 512
    };

    int32_t tag = OwnSource;
    char uri[UriSize] = {}; // engine-form URI, UTF-8, zero-terminated
    double startOffset = 0; // where the source starts inside its file (a CUE track's start)
    TcMediaInfo info;
    int32_t reserved1 = 0; // copied with the record; nothing here sets or reads them
    double reserved2 = 0;

    TcInputFile() = default;
    TcInputFile(const TcInputFile& other) = default;
    TcInputFile& operator=(const TcInputFile& other) = default;
    TcInputFile(TcInputFile&& other) noexcept = default;
    TcInputFile& operator=(TcInputFile&& other) noexcept = default;

    // A new zeroed input with the tag; the caller owns it.
    static TcInputFile* create(int32_t tag);

    // Stores the URI whole; a URI that does not fit is refused (false, field empty), since a
    // cut URI would name another file.
    bool setUri(const QString& text);
    QString uriText() const;
};
