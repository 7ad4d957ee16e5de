/*
 * Runs the built program as a child process in a real window and judges it from outside, by exit
 * status, combined output and the files left in a temporary data directory. One test starts it
 * twice on the same directory: first for a screenshot, which libpng decodes so that its pixels can
 * be sampled, then with a screenshot path that cannot exist. The other leaves the consent option
 * out and reads what the program prints. Binary and assets are found through two environment
 * variables, with the working directory as fallback.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <cstdlib>
#include <vector>

#include <png.h>

#include "engine/storage/Files.hpp"
#include "engine/testing/Command.hpp"
#include "engine/testing/Sim.hpp"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Expects tightly packed rows, top row first, and x and y inside the picture. At width 1280
    // the pixel (2, 1) starts at byte (1 * 1280 + 2) * 3 = 3846.
    std::array<int, 3> at(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

bool read_png(const std::filesystem::path& file, Picture* out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    // Set between the two libpng calls: PNG_IMAGE_SIZE depends on it, and it makes the decoder
    // deliver the three bytes a pixel that at() assumes.
    image.format = PNG_FORMAT_RGB;
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks libpng for rows without padding.
    return png_image_finish_read(&image, nullptr, out->rgb.data(), 0, nullptr) != 0;
}

// Runs the program windowed on the fixed clock with the given options (the terms panel answered no
// unless `consent` says otherwise).
engine::testing::CommandRun robocity(const std::string& args, const std::string& consent = "--consent no ") {
    const char* bin = std::getenv("ROBOCITY_BIN");
    const char* assets = std::getenv("ROBOCITY_ASSETS");
    // The consent text is pasted in directly before the next option, so a non-empty value must end
    // in a space.
    return engine::testing::run_command(std::string(bin ? bin : ".") + "/robocity --fast " + consent + "--assets " +
                                        (assets ? assets : "assets") +
                                        " --set connectivity.probe_url=file:///dev/null"
                                        " --set crosspromo.base_url=file:///nonexistent " +
                                        args + " 2>&1");
}

}  // namespace

TEST(ProgramWindow, StartsWindowedWritesTheLastFrameAndSavesOnQuit) {
    engine::testing::TempDir data;
    auto shot = data.path() / "shot.png";
    auto run = robocity("--frames 10 --scene Showcase --data-dir " + data.path().string() + " --screenshot " +
                        shot.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Window open: OpenGL"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Screenshot written: " + shot.string()), std::string::npos) << run.output;
    Picture picture;
    ASSERT_TRUE(read_png(shot, &picture));
    EXPECT_EQ(picture.width, 1280) << "the default window size";
    EXPECT_EQ(picture.height, 720);
    auto sky = picture.at(picture.width / 2, 0);
    EXPECT_GT(sky[2], sky[0]) << "the sky is blue";
    std::set<std::array<int, 3>> colours;
    for (int y = 0; y < picture.height; y += 8)
        for (int x = 0; x < picture.width; x += 8) colours.insert(picture.at(x, y));
    EXPECT_GT(colours.size(), 50u) << "the Showcase scene is drawn, not an empty frame";
    // Checked before the second run, which shares this data directory and could leave the file
    // itself.
    EXPECT_TRUE(engine::read_file(data.path() / "prefs.json").has_value()) << "quitting saved the preferences";

    // A file where the folder should be: the picture cannot be written.
    auto inside_a_file = shot / "x.png";
    auto unwritable = robocity("--frames 2 --window 320x200 --data-dir " + data.path().string() + " --screenshot " +
                               inside_a_file.string());
    // The window did open, so the failing status below is not a failure to start.
    EXPECT_NE(unwritable.output.find("Window open"), std::string::npos) << unwritable.output;
    EXPECT_NE(unwritable.status, 0) << "a screenshot that could not be written is a failed run";
    EXPECT_NE(unwritable.output.find("Screenshot " + inside_a_file.string() + " not written: "),
              std::string::npos)
        << unwritable.output;
}

// In a window the terms panel is answered with the pointer, so the program says so, not which option
// to give.
TEST(ProgramWindow, AFirstLaunchInAWindowAsksForAClickOnTheTermsPanel) {
    engine::testing::TempDir data;
    // The empty consent text drops the option, and the new data directory holds no earlier answer.
    auto run = robocity("--frames 5 --window 320x200 --data-dir " + data.path().string(), "");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("The terms panel is waiting for an answer: click YES or NO in the window."),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("--consent"), std::string::npos) << run.output;
}
