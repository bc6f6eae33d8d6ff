// The dense lists behind the per-frame walks: what each order rule leaves
// after a history of adds and removes, and that every slot still finds its item.
#include "engine/core/DenseRegistry.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

using engine::DenseRegistry;
using engine::RegistryOrder;
using engine::RegistrySlot;

namespace {

struct Item {
  char name;
  RegistrySlot slot;
};

struct HistoryCase {
  const char* history;  // "+a" adds item a, "-a" removes it
  const char* any;      // names left under RegistryOrder::Any, in list order
  const char* added;    // and under RegistryOrder::Added
};

const HistoryCase kHistories[] = {
    {"+a +b +c", "abc", "abc"},
    {"+a +b +c -a", "cb", "bc"},  // the first goes: the last fills in, or all shift
    {"+a +b +c -c", "ab", "ab"},
    {"+a +b +c -b", "ac", "ac"},
    {"+a +b +c +d -b -a +e", "cde", "cde"},
    {"+a +b +c +d -a -c", "db", "bd"},
    {"+a +a +b", "ab", "ab"},        // a second add of a listed item does nothing
    {"+a -b +b", "ab", "ab"},        // removing an item not listed does nothing
    {"+a -a -a +a", "a", "a"},
    {"+a +b -a -b", "", ""},
};

// Plays `history` on a fresh list and answers the names left, after checking
// that each item's slot and the list agree.
template <RegistryOrder Order>
std::string Play(const char* history) {
  std::array<Item, 5> items{Item{'a', {}}, Item{'b', {}}, Item{'c', {}}, Item{'d', {}}, Item{'e', {}}};
  DenseRegistry<Item, Order> registry;
  for (const char* p = history; *p != '\0'; ++p) {
    if (*p != '+' && *p != '-') continue;
    Item& item = items[static_cast<std::size_t>(p[1] - 'a')];
    if (*p == '+') registry.Add(&item, item.slot);
    else registry.Remove(item.slot);
    ++p;
  }
  std::string names;
  for (const Item* item : registry.Items()) names += item->name;
  for (const Item& item : items) {
    const bool listed = names.find(item.name) != std::string::npos;
    EXPECT_EQ(registry.Holds(item.slot), listed) << history << ": item " << item.name;
    if (listed) {
      EXPECT_EQ(registry.Items()[item.slot.index], &item) << history << ": slot of " << item.name;
    } else {
      EXPECT_EQ(item.slot.index, RegistrySlot::kNone) << history << ": slot of " << item.name;
    }
  }
  return names;
}

}  // namespace

TEST(DenseRegistry, EachOrderRuleLeavesTheExpectedListAfterAHistory) {
  for (const HistoryCase& c : kHistories) {
    EXPECT_EQ(Play<RegistryOrder::Any>(c.history), c.any) << c.history;
    EXPECT_EQ(Play<RegistryOrder::Added>(c.history), c.added) << c.history;
  }
}

TEST(DenseRegistry, ACopiedItemIsNotListedUntilAddedItself) {
  DenseRegistry<Item> registry;
  Item original{'a', {}};
  registry.Add(&original, original.slot);
  Item copy = original;
  EXPECT_FALSE(registry.Holds(copy.slot));
  registry.Add(&copy, copy.slot);
  ASSERT_EQ(registry.Items().size(), 2u);
  registry.Remove(original.slot);
  EXPECT_EQ(registry.Items().front(), &copy);
  EXPECT_TRUE(registry.Holds(copy.slot));
}

TEST(DenseRegistry, ASlotLeftByAListThatIsGoneIsListedAnewElsewhere) {
  Item item{'a', {}};
  Item other{'b', {}};
  {
    auto gone = std::make_unique<DenseRegistry<Item>>();
    gone->Add(&other, other.slot);
    gone->Add(&item, item.slot);  // index 1 in a list that is about to go
  }
  DenseRegistry<Item> fresh;
  fresh.Remove(item.slot);  // not held here: left alone
  fresh.Add(&item, item.slot);
  ASSERT_TRUE(fresh.Holds(item.slot));
  EXPECT_EQ(fresh.Items().size(), 1u);
  fresh.Remove(item.slot);
  EXPECT_TRUE(fresh.Items().empty());
}
