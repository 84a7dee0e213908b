/*
 * Loads the FFmpeg-backed probe from a shared module on the first question and forwards every
 * probe to the object the module creates. A failed load is remembered, so every later question
 * fails with the same reason without trying again. The destructor destroys the probe object but
 * leaves the module mapped.
 */
#include "platform/convertor/convmoduleprobe.h"

#include <dlfcn.h>

ConvModuleProbe::ConvModuleProbe(std::string appDir) : m_appDir(std::move(appDir)) {}

ConvModuleProbe::~ConvModuleProbe()
{
    if (m_probe && m_destroy)
        m_destroy(m_probe);
    // The module stays mapped: FFmpeg's libraries may have threads or handlers of their own
    // until the process ends.
}

std::string ConvModuleProbe::modulePath() const
{
    // KX_CONV_PROBE_MODULE must be a string literal, since it is joined to "/" at compile time.
    return m_appDir + "/" KX_CONV_PROBE_MODULE;
}

bool ConvModuleProbe::load(std::string* error)
{
    if (m_probe)
        return true;
    if (m_loadError.empty()) {
        // An absolute path: the loader looks nowhere else for it.
        const std::string path = modulePath();
        // Only a path starting with a slash is opened. RTLD_NOW resolves every symbol at load
        // time, so an unresolved dependency fails here rather than on a later call.
        m_handle =
            path.compare(0, 1, "/") == 0 ? ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
        const char* reason = m_handle ? nullptr : ::dlerror();
        auto create =
            m_handle ? reinterpret_cast<KxConvProbeCreate>(::dlsym(m_handle, "kxconv_probe_create"))
                     : nullptr;
        m_destroy =
            m_handle
                ? reinterpret_cast<KxConvProbeDestroy>(::dlsym(m_handle, "kxconv_probe_destroy"))
                : nullptr;
        m_bdFeed = m_handle ? reinterpret_cast<KxConvBdFeed>(::dlsym(m_handle, "kxconv_bd_feed"))
                            : nullptr;
        // All three entry points must resolve before the probe is created; a module that lacks any
        // one of them counts as not loaded.
        if (create && m_destroy && m_bdFeed)
            m_probe = create();
        if (!m_probe) {
            // The feed is cleared on failure, so bdFeed() stays null unless a probe exists.
            m_bdFeed = nullptr;
            m_loadError = "cannot load the probe module \"" + path +
                          "\": " + (reason ? reason : "it lacks the probe's entry points");
        }
    }
    if (!m_probe && error)
        *error = m_loadError;
    return m_probe != nullptr;
}

bool ConvModuleProbe::probe(const std::string& path, long long probeSize, long long analyzeDuration,
                            Detail detail, File& file, std::string* error)
{
    // On failure, load sets *error to the remembered reason. Otherwise the module's probe answers
    // and may set *error itself.
    return load(error) && m_probe->probe(path, probeSize, analyzeDuration, detail, file, error);
}

bool ConvModuleProbe::probePicture(const std::string& path, File& file, std::string* error)
{
    return load(error) && m_probe->probePicture(path, file, error);
}
