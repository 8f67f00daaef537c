// Registers the compiled-in resources once.
#include "platform/qt/ResourcesQt.h"

#include <QtGlobal>

// Outside any namespace, as the resource initialiser must be.
static void InitVellumarkResources() {
    Q_INIT_RESOURCE(vellumark);
}

namespace vm {

void InitResources() {
    static const bool done = (InitVellumarkResources(), true);
    (void)done;
}

}  // namespace vm
