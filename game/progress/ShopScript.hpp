#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Statics.hpp"

class VantaSelectorManager;

// The kinds of shop button; the shop itself acts on OPEN and CLOSE only.
enum class ShopBtnType : std::int32_t { CLOSE = 6, OPEN = 7, NONE = 8 };

// Marks a button of the shop with what it does.
class ShopButton : public engine::Behaviour {
public:
    ShopBtnType shopBtnType = ShopBtnType::NONE;
    void describe(engine::Fields& f) override;
};

// Opens and closes the shop panel from its buttons.
class ShopScript : public engine::Behaviour {
public:
    struct ShopUI {
        std::vector<engine::Ref<ShopButton>> shopButtons;
        engine::Ref<engine::GameObject> shopPanel;
        // The garage's robot carousel, which hands itself over when it starts (the shop lives in the
        // permanent interface, the carousel in the garage's scene); the shop itself does not use it.
        engine::Ref<VantaSelectorManager> robotSelector;
        void describe(engine::Fields& f);
    };

    using ShopButtonClicked = void(ShopBtnType btnType);
    static inline engine::StaticEvent<ShopBtnType> ShopButtonClickedEvent;

    ShopUI shopUI;

    void InitShop();
    void ButtonClicked(ShopBtnType btnType);

    void start() override;
    void describe(engine::Fields& f) override;
};
