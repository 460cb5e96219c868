/*
 * Checks whether the names a registration would publish are still free in a model's object
 * dictionary, warning once and answering false at the first name already taken.
 */
#include "Tavro/Audio/Plugin/GUI/PublishedNames.h"

#include "Tavro/Core/CCharString.h"
#include "Tavro/Core/IMessageLog.h"
#include "Tavro/SkinEngine/ISkinModel.h"
#include "Tavro/SkinEngine/Language/ISkinDynamicObjectsDictionary.h"

namespace Tavro::Audio::Plugin::SkinModel {

bool IsNameFree(SkinEngine::ISkinModel& model, const char* id, int flags, EPublishedKind kind)
{
    struct SPart
    {
        int flag;
        const char* suffix;
    };
    // Each bit of flags selects one suffix; for a parameter with flags 5 (1 | 4) only the id and
    // id.default are looked up.
    static const SPart kParam[] = {{1, ""}, {2, ".info"}, {4, ".default"}, {8, ".min"}, {16, ".max"}};
    static const SPart kFunction[] = {{1, ""}, {2, ".x_info"}};
    static const SPart kObject[] = {{1, ""}};
    const SPart* parts = kind == EPublishedKind::eParam      ? kParam
                         : kind == EPublishedKind::eFunction ? kFunction
                                                             : kObject;
    // Must match the lengths of the tables above.
    const int count = kind == EPublishedKind::eParam ? 5 : kind == EPublishedKind::eFunction ? 2 : 1;

    const SkinEngine::ISkinDynamicObjectsDictionary& objects = model.GetObjects();
    for (int i = 0; i < count; ++i)
    {
        if ((flags & parts[i].flag) == 0)
            continue;
        Core::CCharString name(id);
        name.Append(parts[i].suffix);
        if (objects.Find(name.GetString()) == nullptr)
            continue;
        // Without a log the clash still answers false, silently.
        if (Core::IMessageLog* log = objects.GetMessageLog())
        {
            Core::CCharString text("'");
            text.Append(name.GetString());
            text.Append("' : this object identifier already exists, the first one is kept.");
            log->Log(Core::IMessageLog::eWarning, text.GetString(), 0);
        }
        // Stops at the first clash, so each call logs at most one warning.
        return false;
    }
    return true;
}

} // namespace Tavro::Audio::Plugin::SkinModel
