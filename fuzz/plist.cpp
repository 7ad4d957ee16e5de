// The property-list reader, and the promise that whatever it loads is saved and loads back the same.
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.hpp"
#include "game/progress/PListManager.hpp"

namespace {

// Deep equality of two trees. Equal variant indexes are required first, so once a's kind is known,
// b can be dereferenced as the same kind. Nesting beyond 100000 levels counts as different, which
// bounds the recursion.
bool same(const PListValue& a, const PListValue& b, int depth = 0) {
    if (depth > 100000 || a.index() != b.index()) return false;
    if (const auto* x = a.as<float>()) {
        const float y = *b.as<float>();
        // Compares bits, so 0.0 and -0.0 differ, while two NaNs match whatever their payloads.
        return std::memcmp(x, &y, sizeof y) == 0 || (std::isnan(*x) && std::isnan(y));
    }
    if (const auto* x = a.as<PListDict>()) {
        const PListDict& y = *b.as<PListDict>();
        // A null dictionary equals only another null one, not an empty one.
        if (!*x || !y) return !*x == !y;
        if ((*x)->size() != y->size()) return false;
        for (const auto& [key, value] : **x) {
            // With equal sizes, finding each key of a in b proves that the key sets match.
            auto it = y->find(key);
            if (it == y->end() || !same(value, it->second, depth + 1)) return false;
        }
        return true;
    }
    if (const auto* x = a.as<PListList>()) {
        const PListList& y = *b.as<PListList>();
        if (!*x || !y) return !*x == !y;
        if ((*x)->size() != y->size()) return false;
        for (size_t i = 0; i < (*x)->size(); ++i)
            if (!same((**x)[i], (*y)[i], depth + 1)) return false;
        return true;
    }
    return static_cast<const PListVariant&>(a) == static_cast<const PListVariant&>(b);
}

}  // namespace

// Input the parser refuses ends the run quietly; after a successful load, failing to save or
// reload is a failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::runtime();
    PListDict loaded;
    if (!PListManager::ParsePListFile(std::string_view(reinterpret_cast<const char*>(data), size), loaded, false))
        return 0;
    std::string saved;
    if (!PListManager::SavePlistToText(loaded, saved)) fuzz::fail("a tree that loaded could not be saved");
    PListDict again;
    if (!PListManager::ParsePListFile(saved, again, false)) fuzz::fail("a saved tree did not load again");
    if (!same(PListValue(loaded), PListValue(again))) fuzz::fail("a saved tree loaded back different");
    return 0;
}
