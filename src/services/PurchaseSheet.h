#pragma once

#include <functional>

#include "services/SandboxStore.h"

class Stage;
class Group;

// The sandbox store's confirmation drawn over everything (on the alert layer, so nothing beneath
// takes touches while it shows), as a store's test mode shows its payment sheet, on the game's alert
// card (platform/AlertCard.h): the product, its price, a note that nothing is charged, and the
// buttons "Cancel" (touch id "store.cancel") and "Buy" ("store.confirm", the lit one).
class PurchaseSheet : public PurchaseSheetPresenter {
  public:
    explicit PurchaseSheet(Stage& stage) : stage_(stage) {}
    ~PurchaseSheet() override;
    PurchaseSheet(const PurchaseSheet&) = delete;
    PurchaseSheet& operator=(const PurchaseSheet&) = delete;

    void show(std::string_view title, double price, std::function<void(bool confirmed)> onAnswer) override;
    void hide() override;

  private:
    Stage& stage_;
    Group* view_ = nullptr;
    std::function<void(bool)> onAnswer_;
};
