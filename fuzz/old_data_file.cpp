// The old binary data file: any bytes are two balances or an explanation, and balances that decode
// encode back to the very same bytes.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.hpp"
#include "game/core/GlobalDataFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto balances = GlobalDataFile::Decode(std::vector<std::uint8_t>(data, data + size), &why);
    if (!balances) {
        if (why.empty()) fuzz::fail("a refusal without a reason");
        return 0;
    }
    const auto coins = GlobalDataFile::EncodeInt(balances->coins);
    const auto gems = GlobalDataFile::EncodeInt(balances->gems);
    if (size != coins.size() + gems.size() || std::memcmp(data, coins.data(), coins.size()) != 0 ||
        std::memcmp(data + coins.size(), gems.data(), gems.size()) != 0)
        fuzz::fail("decoded balances do not encode back to the same bytes");
    return 0;
}
