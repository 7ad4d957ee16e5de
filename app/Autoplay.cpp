#include "app/Autoplay.hpp"

#include <cstdio>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "game/ui/UserConsentManager.hpp"

void Autoplay::after_frame() {
    if (answered_ || (told_ && !consent_)) return;  // nothing more to do for this run
    if (auto* scene = engine::scenes::active(); scene && scene->build_index() > 0) {
        answered_ = true;  // the terms panel lives in the first scene only
        return;
    }
    auto* consent = engine::find_object_of_type<UserConsentManager>();
    if (!consent || !consent->TermsPanel || !consent->TermsPanel->active_in_hierarchy()) return;
    if (!consent_) {
        if (!told_) {
            std::printf("The terms panel is waiting for an answer; run with --consent yes or --consent no.\n");
            std::fflush(stdout);
            told_ = true;
        }
        return;
    }
    answered_ = true;
    engine::log::info(std::string("Autoplay answers the terms panel: ") + (*consent_ ? "yes" : "no"));
    if (*consent_)
        consent->OnClickYes();
    else
        consent->OnClickNo();
}
