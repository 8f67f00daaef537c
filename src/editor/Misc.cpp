// The miscellaneous options' logic.
#include "editor/Misc.h"

#include "editor/AppContext.h"

namespace vm {

bool MiscOptOk(AppContext& ctx, uint16_t startLocation, uint16_t maxObjects, uint16_t maxWeight) {
    ctx.db.Settings.StartLocation = startLocation;
    ctx.db.Settings.MaxObjects = maxObjects;
    ctx.db.Settings.MaxWeight = maxWeight;
    if (ctx.db.Locations.LocationIndex(startLocation) == NoneIndex) {
        ctx.box.Show(InvalidStartLocationText, "Invalid Location", MsgIcon::Warning,
                     MsgButtons::Ok);
        return false;
    }
    return true;
}

}  // namespace vm
