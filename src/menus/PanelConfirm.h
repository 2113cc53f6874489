#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

class Text;

// A yes/no dialog: confirm runs every handler, then hides it.
class PanelConfirm : public Component {
public:
    Ref<Text> title, content;
    bool isDeleteOnClose = false;
    std::vector<std::pair<int, std::function<void()>>> OnConfirmAction;

    // A confirmation dialog from the UIController template, deleted on
    // close, under parentObj when given, at scale 0.6.
    static PanelConfirm* createInstance(GameObject* parentObj);

    void setTitle(const std::string& t);
    void setContent(const std::string& c);
    int AddConfirmAction(std::function<void()> handler);
    void RemoveConfirmAction(int token);
    void PressConfirm();
    void Close();

private:
    int nextToken_ = 0;
};

}  // namespace swish
