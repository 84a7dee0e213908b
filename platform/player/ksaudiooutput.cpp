/*
 * create() tries KsQtAudioOutput first; a null result from it, like a set KX_SILENT_AUDIO, leads
 * to KsSilentAudioOutput.
 */
#include "platform/player/ksaudiooutput.h"

#include "platform/player/ksqtaudiooutput.h"
#include "platform/player/kssilentaudiooutput.h"

#include <QtGlobal>

std::unique_ptr<KsAudioOutput> KsAudioOutput::create()
{
    if (!qEnvironmentVariableIsSet("KX_SILENT_AUDIO"))
        if (std::unique_ptr<KsQtAudioOutput> device = KsQtAudioOutput::create())
            return device;
    return std::make_unique<KsSilentAudioOutput>();
}
