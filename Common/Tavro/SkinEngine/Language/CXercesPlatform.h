#pragma once

namespace Tavro::SkinEngine {

// The XML library's process-wide initialisation, shared by every parser of the process. Skins
// are parsed on the GUI thread while model files load on the message-loop thread, and the
// library's own initialisation is neither thread-safe nor safe to end while another thread
// reads: the uses are counted under one mutex, the library is initialised by the first and
// released by the last. Any thread.
class CXercesPlatform
{
public:
    // Takes one use; initialises the library (locale "en_US") when it is the first. False when
    // the library cannot be initialised (no use is taken then).
    static bool Acquire();
    // Gives one use back; the last releases the library.
    static void Release();

    // One use for the lifetime of the object.
    class CUse
    {
    public:
        CUse() : m_acquired(Acquire()) {}
        ~CUse()
        {
            if (m_acquired)
                Release();
        }
        CUse(const CUse&) = delete;
        CUse& operator=(const CUse&) = delete;

        bool IsAcquired() const { return m_acquired; }

    private:
        bool m_acquired;
    };
};

} // namespace Tavro::SkinEngine
