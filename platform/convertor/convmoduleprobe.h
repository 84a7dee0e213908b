#pragma once

#include "platform/convertor/convmediaprobe.h"
#include "platform/convertor/convprobemodule.h"

#include <string>

// The converter's FFmpeg-backed probe, from the probe module in the program's own folder, which
// is loaded on the first question (never from a path the environment or the argument file
// names). A module that cannot be loaded fails every probe with the reason.
class ConvModuleProbe : public ConvMediaProbe
{
public:
    explicit ConvModuleProbe(std::string appDir);
    ~ConvModuleProbe() override;
    ConvModuleProbe(const ConvModuleProbe&) = delete;
    ConvModuleProbe& operator=(const ConvModuleProbe&) = delete;

    bool probe(const std::string& path, long long probeSize, long long analyzeDuration,
               Detail detail, File& file, std::string* error) override;
    bool probePicture(const std::string& path, File& file, std::string* error) override;

    // Loads the module if it is not yet; false with the reason when it cannot be.
    bool load(std::string* error);
    bool loaded() const { return m_probe != nullptr; }
    // The module's Blu-ray feed; null until the module is loaded.
    KxConvBdFeed bdFeed() const { return m_bdFeed; }
    std::string modulePath() const;

private:
    std::string m_appDir;
    void* m_handle = nullptr;
    ConvMediaProbe* m_probe = nullptr;
    KxConvProbeDestroy m_destroy = nullptr;
    KxConvBdFeed m_bdFeed = nullptr;
    std::string m_loadError; // once it failed, it is not tried again
};
