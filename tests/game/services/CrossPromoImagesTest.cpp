/*
 * Checks how the promotion button picks, shows and opens its images once they are on disk. Most
 * tests take the same path: create the Sim, fix the date, write the image files, then build a
 * Loader and after it a PromoButton, whose constructor switches its object on. By the time that
 * constructor returns the button has read the folder and chosen an image, so whatever should
 * influence the choice has to be in place earlier. Results are read from the plugin's fields, the
 * stored preference, the log and the opened addresses.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CrossPromoTestSupport.hpp"
#include "engine/core/App.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Settings.hpp"
#include "engine/storage/Prefs.hpp"
#include "game/core/PrefKeys.hpp"

using namespace crosspromo_test;
namespace prefs = engine::prefs;

namespace {

// An unpacked archive already on disk: the images and the archive itself.
void unpacked(const Sim& sim, const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, bytes] : files) write_file(cp_folder(sim) / name, bytes);
    // These three letters are no real zip archive, so the images have to be written beside it and
    // cannot come from extracting it.
    write_file(archive_file(sim), "zip");
}

// images(3) gives com.promo.game0.png to com.promo.game2.png, all with the same picture, so only
// the name tells which one is shown.
std::vector<std::pair<std::string, std::string>> images(int n) {
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < n; ++i) out.push_back({"com.promo.game" + std::to_string(i) + ".png", kPng});
    return out;
}

struct SequenceCase {
    int images;
    std::optional<int> stored;  // "adImageLoadSequence"
    int chosen;
};

class ImageSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(ImageSequence, ShowsTheImageAfterTheOneShownLast) {
    const SequenceCase& c = GetParam();
    Sim sim;
    fix_today();
    if (c.stored) prefs::set_int(PrefKeys::adImageLoadSequence, *c.stored);
    unpacked(sim, images(c.images));
    Loader loader(sim);
    PromoButton promo(sim);

    // This is an ASSERT because the lines below index fileNames and must not run on a shorter
    // list.
    ASSERT_EQ(promo.cp->fileNames.size(), static_cast<std::size_t>(c.images));
    EXPECT_EQ(promo.cp->random, c.chosen);
    EXPECT_EQ(prefs::get_int(PrefKeys::adImageLoadSequence, -1), c.chosen);
    // The texture is named after its file without the extension, so the suffix is put back before
    // comparing.
    EXPECT_EQ(promo.shown() + ".png", promo.cp->fileNames[c.chosen]);
    EXPECT_TRUE(promo.cp->filesLoadedAndReady);
    EXPECT_TRUE(sim.logged("****** CP Plugin: Files Loaded And Ready: True"));
    EXPECT_TRUE(sim.logged("****** CP Plugin: Loaded File: " + promo.cp->fileNames[0]));
}

// The choice is the stored index plus one, wrapped at the number of images: a stored 2 with three
// images gives (2 + 1) % 3 = 0. Nothing stored gives the same result as a stored 0, and a single
// image stays at 0.
INSTANTIATE_TEST_SUITE_P(CrossPromo, ImageSequence,
                         ::testing::Values(SequenceCase{3, 2, 0}, SequenceCase{3, std::nullopt, 1},
                                           SequenceCase{3, 0, 1}, SequenceCase{1, std::nullopt, 0},
                                           SequenceCase{1, 0, 0}));

TEST(CrossPromo, TheButtonShowsOnlyWhenAskedAndEachHideBringsTheNextImage) {
    Sim sim;
    fix_today();
    unpacked(sim, images(3));
    Loader loader(sim);
    PromoButton promo(sim);
    EXPECT_FALSE(promo.button->active_self());
    ASSERT_EQ(promo.cp->random, 1);

    promo.cp->ShowAdButton();
    EXPECT_TRUE(promo.button->active_self());
    promo.cp->HideAdButton();
    EXPECT_FALSE(promo.button->active_self());
    // Hiding moves on from 1 to 2, and the second hide wraps to (2 + 1) % 3 = 0 although the
    // button is already hidden.
    EXPECT_EQ(promo.cp->random, 2);
    promo.cp->HideAdButton();
    EXPECT_EQ(promo.cp->random, 0);
    EXPECT_EQ(promo.shown() + ".png", promo.cp->fileNames[0]);
}

TEST(CrossPromo, RandomModePicksAmongTheImages) {
    Sim sim;
    fix_today();
    unpacked(sim, images(3));
    // The number has to be queued before the button is built, because that is when the image is
    // picked. The random pick is stored under the same key as the sequence.
    engine::random::queue({2});
    Loader loader(sim, /*inSequence=*/false);
    PromoButton promo(sim);
    EXPECT_EQ(promo.cp->random, 2);
    EXPECT_EQ(prefs::get_int(PrefKeys::adImageLoadSequence), 2);
}

TEST(CrossPromo, AnImageThatDoesNotDecodeLeavesTheButtonReadyWithoutATexture) {
    Sim sim;
    fix_today();
    unpacked(sim, {{"com.broken.game.png", "not a picture at all"}});
    Loader loader(sim);
    PromoButton promo(sim);

    // The file is found and only its decoding fails, which does not keep filesLoadedAndReady from
    // becoming true.
    EXPECT_TRUE(sim.logged("file exists: True"));
    EXPECT_EQ(promo.image->texture(), nullptr);
    EXPECT_TRUE(promo.cp->filesLoadedAndReady);
    promo.cp->ShowAdButton();
    EXPECT_TRUE(promo.button->active_self());
}

TEST(CrossPromo, AFolderWithoutImagesNeverShowsTheButton) {
    Sim sim;
    fix_today();
    // The second file holds a valid picture, but its upper-case extension is not accepted, so
    // neither file enters the list.
    unpacked(sim, {{"readme.txt", "hello"}, {"com.upper.game.PNG", kPng}});
    Loader loader(sim);
    PromoButton promo(sim);

    EXPECT_TRUE(promo.cp->fileNames.empty());
    EXPECT_FALSE(promo.cp->filesLoadedAndReady);
    EXPECT_FALSE(sim.logged("Loading Images"));
    promo.cp->ShowAdButton();
    EXPECT_FALSE(promo.button->active_self());
}

TEST(CrossPromo, AButtonBeforeAnyArchiveIsReportedAndStaysHidden) {
    Sim sim;
    fix_today();
    // No archive: the loader starts downloading from a folder that has none.
    engine::settings::set("crosspromo.base_url", "file://" + (sim.data_dir() / "nothing").string());
    Loader loader(sim);
    PromoButton promo(sim);

    EXPECT_TRUE(sim.logged("CP Plugin Not Initialized"));
    EXPECT_FALSE(promo.cp->filesLoadedAndReady);
    promo.cp->ShowAdButton();
    EXPECT_FALSE(promo.button->active_self());
}

TEST(CrossPromo, TheImageNameIsTheStorePageItOpens) {
    Sim sim;
    fix_today();
    unpacked(sim, {{"x.y.z.png", kPng}});
    Loader loader(sim);
    PromoButton promo(sim);

    promo.cp->OpenURL();
    // The setting is read at each call, so the same button follows the change, with {id} replaced
    // by the package name.
    engine::settings::set("crosspromo.store_page", "https://store.example/app/{id}?from=robocity");
    promo.cp->OpenURL();
    EXPECT_EQ(engine::app::opened_urls(),
              (std::vector<std::string>{"https://robocity.example/apps/x.y.z",
                                        "https://store.example/app/x.y.z?from=robocity"}));
}

TEST(CrossPromo, OnlyPackageNamesReachTheStoreAddress) {
    struct Case {
        const char* file;
        const char* package;
    };
    // An empty package means that the name is refused, either for a character such as a space, &
    // or ?, or for an extension other than lower-case png or jpg.
    for (const Case& c : {Case{"x.y.z.png", "x.y.z"}, Case{"com.game_2.jpg", "com.game_2"},
                          Case{"Com.Big.Game.png", "Com.Big.Game"}, Case{"bad name.png", ""},
                          Case{"a&id=evil.png", ""}, Case{"x.y?z.jpg", ""}, Case{"caf\xc3\xa9.png", ""},
                          Case{".png", ""}, Case{"x.y.z.gif", ""}, Case{"x.y.z.PNG", ""}})
        EXPECT_EQ(CPPlugin::PackageOf(c.file), c.package) << c.file;

    Sim sim;
    fix_today();
    unpacked(sim, {{"a&id=evil.png", kPng}, {"com.fine.game.jpg", kPng}});
    Loader loader(sim);
    PromoButton promo(sim);
    EXPECT_EQ(promo.cp->fileNames, std::vector<std::string>{"com.fine.game.jpg"});
    EXPECT_TRUE(sim.logged("****** CP Plugin: Skipped File: a&id=evil.png (not a package name)"));
}

TEST(CrossPromo, AnEmptyIdentifierDownloadsNothing) {
    Sim sim;
    fix_today();
    engine::settings::set("app.identifier", "");
    engine::settings::set("crosspromo.base_url", "file://" + (sim.data_dir() / "nothing").string());
    Loader loader(sim);
    // Frames have to run before the log is checked, or a missing download line would prove
    // nothing.
    sim.run_for(1);
    EXPECT_TRUE(sim.logged("Please provice bundle id"));
    EXPECT_FALSE(sim.logged("************* CP Plugin: Downloading"));
    EXPECT_FALSE(CPPluginInitializer::instance.get());
}

}  // namespace
