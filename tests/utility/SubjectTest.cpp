// Two-value subjects: what a subscriber receives, in what order, and until when.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "utility/Subject.h"

using SignalsFramework::Data;
using SignalsFramework::Subject;

TEST(TwoValueSubject, FiringWithNoSubscribersDoesNothing) {
  Subject<int, std::string> subject;
  EXPECT_EQ(subject.SubscriberCount(), 0u);
  subject.Fire(1, "one");
  EXPECT_EQ(subject.SubscriberCount(), 0u);
}

TEST(TwoValueSubject, EachSubscriberGetsOneRecordWithBothValuesInOrder) {
  Subject<std::string, int> subject;
  std::vector<std::pair<std::string, std::string>> got;  // (subscriber, record)
  // Both recorders append to the same `got`, so one comparison checks the values and the order of
  // delivery among subscribers together.
  auto recorder = [&got](const char* who) {
    return [&got, who](const Data<std::string, int>& e) { got.push_back({who, e.X1 + "/" + std::to_string(e.X2)}); };
  };
  auto first = subject.Subscribe(recorder("first"));
  auto second = subject.Subscribe(recorder("second"));
  subject.Fire("Seat 1", 40);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"first", "Seat 1/40"}, {"second", "Seat 1/40"}}));

  first.Dispose();
  got.clear();
  subject.Fire("Table 2", -3);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"second", "Table 2/-3"}}));
  {
    // The move hands the subscription to a local that dies at the closing brace, so the next Fire
    // reaches nobody although `second` itself is still in scope.
    auto gone = std::move(second);
  }
  got.clear();
  subject.Fire("x", 0);
  EXPECT_TRUE(got.empty()) << "a destroyed handle ends its subscription too";
}

TEST(TwoValueSubject, ARaiseInsideADeliveryNests) {
  Subject<int, int> subject;
  std::vector<std::string> order;
  auto outer = subject.Subscribe([&](const Data<int, int>& e) {
    order.push_back("a" + std::to_string(e.X1));
    // The test for 1 ends the recursion: the nested record carries 2 and raises nothing further.
    if (e.X1 == 1) subject.Fire(2, 0);
  });
  auto inner = subject.Subscribe([&](const Data<int, int>& e) { order.push_back("b" + std::to_string(e.X1)); });
  subject.Fire(1, 0);
  // The nested Fire finishes inside the first subscriber's call, so a2 and b2 come before b1; the
  // second subscriber sees 2 before 1.
  EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}
