/*
 * Hands the ad to AdNetwork, which needs it owned by a shared_ptr.
 */
#include "platform/services/FullScreenAd.h"

#include "platform/services/AdNetwork.h"

namespace swish {

void FullScreenAd::Show() {
    AdNetwork::Get().RequestShow(std::static_pointer_cast<FullScreenAd>(shared_from_this()));
}

}  // namespace swish
