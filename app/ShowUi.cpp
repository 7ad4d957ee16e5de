#include "app/ShowUi.hpp"

#include <unordered_set>

#include "engine/core/Runtime.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiSystem.hpp"

ShowUi::ShowUi(engine::Runtime& runtime, std::FILE* out) : runtime_(runtime), out_(out) {}

ShowUi::~ShowUi() = default;

namespace {

// One line per text: line breaks are shown as \n.
std::string one_line(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else
            out.push_back(c);
    }
    return out;
}

}  // namespace

void ShowUi::check() {
    auto texts = runtime_.service<engine::ui::UiSystem>().visible_texts();
    std::unordered_set<std::uint64_t> seen;
    for (const auto& t : texts) {
        std::uint64_t id = t.text->instance_id();
        seen.insert(id);
        auto it = shown_.find(id);
        if (it != shown_.end() && it->second == t.shown) continue;
        std::fprintf(out_, "[%9.3f] ui %s: \"%s\"\n", runtime_.time_state().time, t.path.c_str(),
                     one_line(t.shown).c_str());
        shown_[id] = t.shown;
    }
    // A text that left the screen is printed again when it comes back.
    std::erase_if(shown_, [&](const auto& kv) { return !seen.count(kv.first); });
    std::fflush(out_);
}
