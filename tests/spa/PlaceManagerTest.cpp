// Buying places one by one with coins through the unlock buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "data/Hub.h"
#include "indicators/UnlockBadge.h"
#include "profile/PlayerProfile.h"
#include "profile/SaveFile.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/Seats.h"
#include "spa/Tables.h"
#include "support/SpaWorld.h"

using namespace Spa;
using namespace Indicators;
using namespace Treatment;

namespace {

// Seats priced 0 (free), 100 and 250; tables None (free), None 60, Honey 90.
std::string PricedLevel() {
  // Each list opens with a free place, so both managers start with one place shown and the second
  // place up for sale. The only table with a preference stands last: until the whole list is
  // unlocked, the shown tables offer nothing but None. The level names no price of its own, which
  // lets a test read the default one.
  return R"({
  "name": "Priced",
  "floor": [ { "center": [0, 0], "size": [10, 12] } ],
  "walls": [],
  "spawn": [0, -5.5], "exit": [2, -5.5],
  "seats": [ { "position": [-3, -2], "free": true },
             { "position": [-1.5, -2], "price": 100 },
             { "position": [0, -2], "price": 250 } ],
  "tables": [ { "position": [-3, 2], "free": true, "preference": "None" },
              { "position": [0, 2], "price": 60, "preference": "None" },
              { "position": [3, 2], "price": 90, "preference": "Honey_Massage" } ],
  "unlockButtons": {
    "seats": { "looks": [ { "preference": "None", "badgeAnchor": [0, 1.4, 0] } ] },
    "tables": { "looks": [ { "preference": "None", "badgeAnchor": [0, 1.6, 0] },
                           { "preference": "Honey_Massage", "badgeAnchor": [0, 1.6, 0], "rotate": true } ] } }
})";
}

struct PlaceManagerTest : ::testing::Test {
  testing_support::SpaWorld world{{PricedLevel()}};
  Seats* seats = nullptr;
  Tables* tables = nullptr;
  void SetUp() override {
    // The managers exist only once the level has been shown, which happens in the first frame.
    // Looking them up before it would leave both pointers null.
    world.RunFrame();
    seats = Seats::Instance();
    tables = Tables::Instance();
    ASSERT_TRUE(seats && tables);
  }
  UnlockBadge* Badge(BasePlaceManager* m) { return m->GetUnlockBadge(); }
  // The tap is handled in the frame that follows it, so on return the purchase, the button's move
  // and the save have all happened. The button object outlives the last purchase, merely switched
  // off, so this may still be called then.
  void TapButton(BasePlaceManager* m) {
    world.Tap(m->unlockButton->sceneObject());
    world.RunFrame();
  }
};

}  // namespace

TEST_F(PlaceManagerTest, TheButtonFollowsTheBalanceAndAPurchaseMovesItToTheNextPlace) {
  // 120 lies between the two prices: it pays for the seat at 100 and leaves 20, too little for the
  // one at 250. One purchase therefore shows both states of the button.
  Profile::PlayerProfile::SetSoftCurrency(120);
  Ghost3DButton* button = seats->unlockButton.Get();
  EXPECT_LT(glm::distance(button->sceneObject()->GetPosition(), world.Find("Seat 2")->GetPosition()), 1e-4f);
  EXPECT_EQ(Badge(seats)->text->text, "100");
  EXPECT_TRUE(button->interactable);
  EXPECT_EQ(Badge(seats)->image->sprite, "badge_active");

  TapButton(seats);
  EXPECT_EQ(Profile::PlayerProfile::SoftCurrency(), 20);
  EXPECT_TRUE(world.Find("Seat 2")->activeSelf());
  EXPECT_LT(glm::distance(button->sceneObject()->GetPosition(), world.Find("Seat 3")->GetPosition()), 1e-4f);
  EXPECT_EQ(Badge(seats)->text->text, "250");
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(Badge(seats)->image->sprite, "badge_inactive");
  // The saved number counts the free seat too. With two seats open it is 2, which is also the
  // zero-based position of the next seat to buy.
  EXPECT_EQ(Profile::PlayerProfile::UnlockedSeatsIndex(), 2) << "the count is saved after the purchase";

  TapButton(seats);
  EXPECT_EQ(Profile::PlayerProfile::SoftCurrency(), 20) << "a tap the balance cannot pay does nothing";
  EXPECT_FALSE(world.Find("Seat 3")->activeSelf());

  // The seat holds its visitor from the moment it calls one, not from the moment that visitor sits
  // down, so one second is enough.
  world.RunSeconds(1.0f);
  EXPECT_TRUE(world.Get<BasicWaitingSeat>("Seat 2")->visitor) << "a bought seat calls a visitor at once";
}

// A crash right after a purchase must not find the coins spent and the place
// not bought: the save on disk holds both, written in the purchase's frame.
TEST_F(PlaceManagerTest, APurchaseIsSavedWithItsCountInTheSameFrame) {
  Profile::PlayerProfile::SetSoftCurrency(120);
  const std::string save = world.DataDir() + "/Data/PlayerData.dat";
  // Setting the balance must not have written the file already. Otherwise the load below could
  // read a save that the purchase had no part in.
  ASSERT_FALSE(std::filesystem::exists(save));
  TapButton(seats);  // the tap is handled, and the save written, in one frame
  Profile::PlayerData onDisk;
  // Load answers with an empty text on success. The file is read back into a separate record
  // because the live profile would show the right numbers even if nothing had reached the disk.
  ASSERT_EQ(Profile::SaveFile::Load(save, Profile::BinaryRecordSerializer{}, onDisk), "");
  EXPECT_EQ(onDisk.SoftCurrency, 20);
  EXPECT_EQ(onDisk.UnlockedSeatsIndex, 2);
}

TEST_F(PlaceManagerTest, BuyingTheLastTableRetiresTheButtonAndMarksAllUnlocked) {
  // Enough for both priced tables, so the button can only stop because the list has run out, not
  // because the balance has.
  Profile::PlayerProfile::SetSoftCurrency(1000);
  TapButton(tables);
  EXPECT_EQ(tables->unlockButton->GetPreference(), IconsInfo::EPreference::Honey_Massage) << "the ghost of the next table";
  EXPECT_FALSE(tables->AllUnlocked());
  TapButton(tables);
  EXPECT_TRUE(tables->AllUnlocked());
  EXPECT_TRUE(Tables::IsAllUnlocked());
  EXPECT_FALSE(tables->unlockButton->sceneObject()->activeSelf());
  EXPECT_FALSE(Badge(tables)->sceneObject()->activeSelf());
  EXPECT_EQ(Profile::PlayerProfile::SoftCurrency(), 1000 - 60 - 90);
  EXPECT_EQ(tables->GetCurrentPrice(), 0);
  // Neither the balance nor the price of 0 would stop a further purchase here; the retired button
  // itself has to ignore the tap.
  TapButton(tables);
  EXPECT_EQ(Profile::PlayerProfile::SoftCurrency(), 850) << "nothing left to buy";
}

TEST_F(PlaceManagerTest, UnlockIndexBeyondTheListUnlocksAllAndANegativePriceCostsNothing) {
  // The index is a count of open places and is capped at the length of the list: 2 stays 2, while
  // 10 becomes 3.
  seats->SetUnlockedIndex(2);
  EXPECT_EQ(seats->GetUnlockedIndex(), 2);
  seats->SetUnlockedIndex(10);
  EXPECT_EQ(seats->GetUnlockedIndex(), 3);
  EXPECT_TRUE(seats->AllUnlocked());
  EXPECT_FALSE(seats->unlockButton->sceneObject()->activeSelf());

  // Table 2 is the next one for sale, as only the free table is open. The price is written
  // straight into the field, so the button has to be told to compare it with the balance again. A
  // price of -5 then reads as 0.
  world.Get<BasicMassageTable>("Table 2")->Price = -5;
  tables->CheckInteractable();
  EXPECT_EQ(tables->GetCurrentPrice(), 0);
  EXPECT_TRUE(tables->unlockButton->interactable) << "affordable with an empty purse";
}

TEST_F(PlaceManagerTest, VisitorPreferencesComeFromTheShownTables) {
  // Shown: None only -> no perk; then None, None, Honey -> 1/3 x 0.6.
  EXPECT_EQ(Tables::availablePreferences(), std::vector<IconsInfo::EPreference>{IconsInfo::EPreference::None});
  EXPECT_FLOAT_EQ(Tables::PerkProbability(), 0.0f);
  // The probability counts tables while the list holds each preference once. The two None tables
  // make a single entry below, yet both weigh in the divisor: one perk table of three gives 1/3 x
  // 0.6 = 0.2.
  tables->SetUnlockedIndex(3);
  EXPECT_EQ(Tables::availablePreferences(),
            (std::vector<IconsInfo::EPreference>{IconsInfo::EPreference::None, IconsInfo::EPreference::Honey_Massage}));
  EXPECT_FLOAT_EQ(Tables::PerkProbability(), 0.2f);
  EXPECT_EQ(Tables::GetLevelPrice(), 800) << "the default level price";
}

TEST(Tables, WithoutAnyTablesTheLevelPriceIsOutOfReachAndNoPreferenceIsDrawn) {
  // No world is built in this test, so there is no Tables instance and the static calls must
  // answer without one. The largest possible price can't be reached by mistake while no level is
  // up.
  EXPECT_EQ(Tables::GetLevelPrice(), std::numeric_limits<std::int64_t>::max());
  EXPECT_FALSE(Tables::PerkProbability() > 0.0f);
  // Both checks are needed: a plain 0 would pass the first one, and only a value that is not a
  // number fails both comparisons.
  EXPECT_FALSE(Tables::PerkProbability() <= 1.0f) << "0 / 0 is not a number, so every comparison fails";
}

// Every level shown runs the managers' creation steps a second time
// (ReStart); a doubled subscription would answer each refresh twice and
// outlive nothing, but it grows with every restart.
TEST_F(PlaceManagerTest, RunningTheCreationStepsAgainNeverDoublesAHubSubscription) {
  // The counts are taken after the first creation and compared with themselves later, so the test
  // doesn't depend on how many other subscribers there are.
  const std::size_t refresh = Data::Hub::ForceRefreshSoftCurrency.SubscriberCount();
  const std::size_t balance = Data::Hub::SoftCurrencyChanged.SubscriberCount();
  for (int i = 0; i < 2; ++i) {
    seats->ReStart();
    tables->ReStart();
  }
  EXPECT_EQ(Data::Hub::ForceRefreshSoftCurrency.SubscriberCount(), refresh);
  EXPECT_EQ(Data::Hub::SoftCurrencyChanged.SubscriberCount(), balance);
  // A refresh still reaches the managers once they ran again.
  Profile::PlayerProfile::SetSoftCurrency(1000);
  // The balance of 1000 already makes the table affordable. Switching the button off by hand means
  // that only a handled refresh can switch it on again.
  tables->unlockButton->SetInteractable(false);
  SignalExt::Fire(Data::Hub::ForceRefreshSoftCurrency);
  EXPECT_TRUE(tables->unlockButton->interactable);
}
