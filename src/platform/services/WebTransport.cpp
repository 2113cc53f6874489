/*
 * Words the failure for an answer over the byte cap.
 */
#include "platform/services/WebTransport.h"

namespace swish {

std::string WebTransport::TooLargeText(size_t maxAnswerBytes) {
    return "answer larger than " + std::to_string(maxAnswerBytes) + " bytes";
}

}  // namespace swish
