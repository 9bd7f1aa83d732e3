#include "engine/scene/component_cast.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Base {
  virtual ~Base() = default;
};
struct Interface {
  virtual ~Interface() = default;
  virtual int Id() const = 0;
};
// Many distinct dynamic types, every other one also an Interface placed after
// the base, so a cast must apply an offset.
template <int N>
struct Plain : Base {};
template <int N>
struct WithInterface : Base, Interface {
  int Id() const override { return N; }
};

template <int... N>
std::vector<std::unique_ptr<Base>> MakeAll(std::integer_sequence<int, N...>) {
  std::vector<std::unique_ptr<Base>> all;
  (all.push_back(std::make_unique<Plain<N>>()), ...);
  (all.push_back(std::make_unique<WithInterface<N>>()), ...);
  return all;
}

TEST(ComponentCastTest, AnswersAsDynamicCastWithOffsetsAndMisses) {
  const auto all = MakeAll(std::make_integer_sequence<int, 8>{});
  for (int pass = 0; pass < 2; ++pass)  // the first pass fills the table, the second reads it
    for (const auto& object : all) {
      EXPECT_EQ(engine::ComponentCast<Interface>(object.get()), dynamic_cast<Interface*>(object.get()));
      EXPECT_EQ(engine::ComponentCast<Base>(object.get()), object.get());
    }
  EXPECT_EQ(engine::ComponentCast<Interface>(static_cast<Base*>(nullptr)), nullptr);
}

// Scenes run on several threads at once (the server's verifiers): casts of
// types new to the table, made on many threads together, must neither race
// nor mix their answers.
TEST(ComponentCastTest, CastsOnManyThreadsAtOnceAgreeWithDynamicCast) {
  const auto all = MakeAll(std::make_integer_sequence<int, 48>{});
  std::vector<std::thread> threads;
  std::vector<int> wrong(8, 0);
  for (size_t t = 0; t < wrong.size(); ++t)
    threads.emplace_back([&, t] {
      for (size_t i = 0; i < all.size(); ++i) {
        Base* object = all[(i * 7 + t * 13) % all.size()].get();
        if (engine::ComponentCast<Interface>(object) != dynamic_cast<Interface*>(object)) ++wrong[t];
      }
    });
  for (auto& thread : threads) thread.join();
  for (int count : wrong) EXPECT_EQ(count, 0);
}

}  // namespace
