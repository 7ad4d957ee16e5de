#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/LinkText.hpp"

// One link of a text: its name in the markup and the page it opens.
struct HyperLinkDetails {
    std::string hyperlinkName;
    std::string hyperlinkURL;

    void describe(engine::Fields& f);
};

// Opens the page of a link clicked in the rich text on its object (a terms or privacy text).
class HrefManager : public engine::Behaviour {
public:
    std::vector<HyperLinkDetails> hyperLinkDetails;

    // Logs the click and opens the page of the first entry of that name; a name without one opens nothing.
    void OnHrefClick(const std::string& hrefName);

    void start() override;
    void on_enable() override;
    void on_disable() override;
    void describe(engine::Fields& f) override;

private:
    void listen();
    engine::Ref<engine::ui::LinkText> text_;
    engine::PersistentEventOf<std::string>::Token listener_ = 0;  // 0 while not listening
};
