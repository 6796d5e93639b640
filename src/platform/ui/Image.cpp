#include "platform/ui/Image.h"

namespace platform {

void Image::SetFillAmount(float amount) {
    // Written so that NaN lands on 0: a gauge fed 0/0 shows empty rather than garbage.
    if (!(amount > 0.0f)) {
        fillAmount_ = 0.0f;
    } else if (amount > 1.0f) {
        fillAmount_ = 1.0f;
    } else {
        fillAmount_ = amount;
    }
}

}  // namespace platform
