/*
 * Writes the progress text and turns two flags into animator values, node visibility and a state
 * text; claimed overrides completed in the nodes and the text.
 */
#include "challenges/GiftBoxNode.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/tween/Animator.h"
#include "platform/engine/ui/Text.h"

namespace swish {

void GiftBoxNode::SetNum(int completed, int total) {
    if (textFinishedNum) textFinishedNum->text = std::to_string(completed) + "/" + std::to_string(total);
}

void GiftBoxNode::SetState(bool completed, bool claimed) {
    LogLine() << "GiftBoxNode.SetState completed " << completed << " claimed " << claimed;
    completed_ = completed;
    claimed_ = claimed;
    Animator* a = animator.get();
    // An unassigned animator is looked up on the same object at each call; without one only the
    // nodes and text change.
    if (!a) a = gameObject()->GetComponent<Animator>();
    if (a) {
        a->SetBool("completed", completed);
        a->SetBool("claimed", claimed);
    }
    // With claimed set both nodes are hidden, whatever completed is.
    if (GameObject* g = nodeReady.get()) g->SetActive(completed && !claimed);
    if (GameObject* g = nodeLocked.get()) g->SetActive(!completed && !claimed);
    if (Text* t = textState.get()) t->text = claimed ? kClaimedText : completed ? kReadyText : kLockedText;
}

}  // namespace swish
