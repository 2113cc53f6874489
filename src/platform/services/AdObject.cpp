/*
 * Guards and flags the ad's side of a load, then queues it with AdNetwork, which sets the result.
 */
#include "platform/services/AdObject.h"

#include "platform/services/AdNetwork.h"

namespace swish {

namespace {
uint64_t nextSerial = 1;
}

AdObject::AdObject(Kind kind, std::string unitId) : kind_(kind), unitId_(std::move(unitId)), serial_(nextSerial++) {}

void AdObject::LoadAd() {
    if (destroyed_ || loading_) return;
    loading_ = true;
    // shared_from_this needs the ad to be owned by a shared_ptr.
    AdNetwork::Get().RequestLoad(shared_from_this());
}

void AdObject::Destroy() {
    destroyed_ = true;
    loaded_ = false;
    loading_ = false;
}

}  // namespace swish
