// The property-list writer: a tree made from the input (every kind the tree can hold, odd keys and
// texts, numbers past 32 bits, dates at the ends of time) is either refused or saved as a document that
// loads back as the same tree, integers and reals narrowed to the file's 32 bits.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.hpp"
#include "game/progress/PListManager.hpp"

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }
    template <class T>
    T number() {
        T value{};
        unsigned char raw[sizeof(T)] = {};
        for (auto& b : raw) b = byte();
        std::memcpy(&value, raw, sizeof value);
        return value;
    }
    std::string text() {
        std::string out(byte() % 24, '\0');
        for (char& c : out) c = static_cast<char>(byte());
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

PListValue make_value(Bytes& in, int depth);

PListDict make_dict(Bytes& in, int depth) {
    if (in.byte() % 8 == 0) return nullptr;
    PListDict dict = make_plist_dict();
    for (int n = in.byte() % 5; n > 0 && !in.empty(); --n) (*dict)[in.text()] = make_value(in, depth + 1);
    return dict;
}

PListValue make_value(Bytes& in, int depth) {
    switch (in.byte() % (depth > 40 ? 9 : 11)) {
        case 0: return in.text();
        case 1: return in.number<std::int32_t>();
        case 2: return in.number<std::int16_t>();
        case 3: return in.number<std::int64_t>();
        case 4: return in.number<float>();
        case 5: return in.number<double>();
        case 6: {
            PListDate date;
            date.time = std::chrono::sys_time<PListDate::Ticks>(PListDate::Ticks(in.number<std::int64_t>()));
            return date;
        }
        case 7: return in.byte() % 2 == 0;
        case 8: return PListValue{};
        case 9: return make_dict(in, depth);
        default: {
            if (in.byte() % 8 == 0) return PListList{};
            PListList list = make_plist_list();
            for (int n = in.byte() % 5; n > 0 && !in.empty(); --n) list->push_back(make_value(in, depth + 1));
            return list;
        }
    }
}

bool same_real(float loaded, double written) {
    const float narrowed = static_cast<float>(written);
    if (std::isnan(written)) return std::isnan(loaded);
    if (loaded == narrowed) return true;
    // A decimal read straight into a float may round the other way than the double did, and values
    // below the smallest float come back as zero.
    return std::nextafter(narrowed, loaded) == loaded || (std::fabs(written) < FLT_MIN && loaded == 0.0f);
}

// What loading the written value gives, compared with the value written.
bool loads_as(const PListValue& written, const PListValue& loaded) {
    if (const auto* i = written.as<std::int16_t>()) return loaded.as<std::int32_t>() && *loaded.as<std::int32_t>() == *i;
    if (const auto* i = written.as<std::int64_t>()) return loaded.as<std::int32_t>() && *loaded.as<std::int32_t>() == *i;
    if (const auto* d = written.as<double>()) return loaded.as<float>() && same_real(*loaded.as<float>(), *d);
    if (const auto* f = written.as<float>()) return loaded.as<float>() && same_real(*loaded.as<float>(), *f);
    if (const auto* dict = written.as<PListDict>()) {
        const auto* other = loaded.as<PListDict>();
        if (!other || !*other) return false;
        const size_t size = *dict ? (*dict)->size() : 0;
        if ((*other)->size() != size) return false;
        if (!*dict) return true;
        for (const auto& [key, value] : **dict) {
            auto it = (*other)->find(key);
            if (it == (*other)->end() || !loads_as(value, it->second)) return false;
        }
        return true;
    }
    if (const auto* list = written.as<PListList>()) {
        const auto* other = loaded.as<PListList>();
        if (!other || !*other) return false;
        const size_t size = *list ? (*list)->size() : 0;
        if ((*other)->size() != size) return false;
        for (size_t i = 0; i < size; ++i)
            if (!loads_as((**list)[i], (**other)[i])) return false;
        return true;
    }
    return static_cast<const PListVariant&>(written) == static_cast<const PListVariant&>(loaded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::runtime();
    Bytes in(data, size);
    PListDict tree = make_plist_dict();
    while (!in.empty()) (*tree)[in.text()] = make_value(in, 1);
    std::string text;
    if (!PListManager::SavePlistToText(tree, text)) return 0;
    PListDict loaded;
    if (!PListManager::ParsePListFile(text, loaded, false)) fuzz::fail("a saved tree did not load");
    if (!loads_as(PListValue(tree), PListValue(loaded))) fuzz::fail("a saved tree loaded back different");
    return 0;
}
