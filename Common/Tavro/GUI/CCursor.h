#pragma once

#include "Tavro/GUI/ICursor.h"

namespace Tavro::GUI {

// The cursor of the toolkit: copies share one record holding the native cursor (owned, one
// retain) and a count; the record releases the native cursor when the last copy goes.
// Main thread only.
class CCursor : public ICursor
{
public:
    // Adopts the native cursor (null allowed).
    explicit CCursor(void* nativeCursor);
    ~CCursor() override;

    CCursor(const CCursor&) = delete;
    CCursor& operator=(const CCursor&) = delete;

    const void* GetNativeHandle() const override;
    void* GetNativeHandle() override;
    ICursor* Clone() const override;
    ICursor* Clone() override;

    // Leaves the current record and adopts the given native cursor in a new one.
    virtual void SetNativeHandle(void* nativeCursor);

    // The number of cursors sharing this one's record (0 without a record).
    int GetShareCount() const;

private:
    struct SShared;

    struct SShareTag
    {
    };

    CCursor(SShareTag, SShared* shared);
    static SShared* NewShared(void* nativeCursor);
    static void ReleaseShared(SShared* shared);

    SShared* m_shared = nullptr;
};

} // namespace Tavro::GUI
