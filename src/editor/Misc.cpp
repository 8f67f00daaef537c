// The miscellaneous options' logic.
#include "editor/Misc.h"

#include "editor/AppContext.h"

namespace vm {

bool MiscOptOk(AppContext& ctx, uint16_t startLocation, uint16_t maxObjects, uint16_t maxWeight) {
    const MiscSettings& settings = ctx.db.Settings;
    // A starting location the author left as it was is kept even when it names no location
    // (a new game's 0), so that the carrying limits can be set before there are locations.
    if (startLocation != settings.StartLocation &&
        ctx.db.Locations.LocationIndex(startLocation) == NoneIndex) {
        ctx.box.Show(InvalidStartLocationText, "Invalid Location", MsgIcon::Warning,
                     MsgButtons::Ok);
        return false;
    }
    GameEdit edit(ctx.db);
    edit.SetSettings(MiscSettings{startLocation, maxObjects, maxWeight});
    ctx.history.Record("Miscellaneous Options", std::move(edit));
    return true;
}

}  // namespace vm
