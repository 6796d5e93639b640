/*
 * On creation, marks its own object to survive scene loads.
 */
#include "flow/SaveDDOL.h"

#include "platform/SceneObject.h"

namespace flow {

void SaveDDOL::OnCreate() {
    Object().KeepAcrossLoads();
}

}  // namespace flow
