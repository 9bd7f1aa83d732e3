/*
 * Turns described records into JSON text and back, and checks what happens to fields that are
 * missing, unknown or of the wrong kind. Both records list their fields in Type, and the
 * conversion works from those lists. The tests start from one filled sample and compare whole
 * records, so a single stray change shows.
 */
#include "engine/io/json_records.h"

#include <gtest/gtest.h>

#include "engine/core/reflection_json.h"

namespace {

struct Entry {
  ENGINE_RECORD
  std::string nameGame;
  int price = 0;
  bool operator==(const Entry&) const = default;
};

struct Catalog {
  ENGINE_RECORD
  std::vector<Entry> elements;
  Entry featured;
  std::vector<int> counts;
  bool open = false;
  float scale = 1;
  bool operator==(const Catalog&) const = default;
};

// The strings are the member names used in the JSON text; the member pointers say where each value
// goes.
const engine::TypeInfo& Entry::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Entry>("Entry")
                                           .Field("nameGame", &Entry::nameGame)
                                           .Field("price", &Entry::price);
  return info;
}

const engine::TypeInfo& Catalog::Type() {
  static const engine::TypeInfo info = engine::TypeInfo::Describe<Catalog>("Catalog")
                                           .Field("elements", &Catalog::elements)
                                           .Field("featured", &Catalog::featured)
                                           .Field("counts", &Catalog::counts)
                                           .Field("open", &Catalog::open)
                                           .Field("scale", &Catalog::scale);
  return info;
}

// Every field differs from its default, so one lost on the way cannot go unnoticed. The quotes and
// the accented letter test escaping.
Catalog Sample() {
  Catalog c;
  c.elements = {{"Lanes", 10}, {"Cut \"quoted\" \u00e9", -3}};
  c.featured = {"Star", 7};
  c.counts = {1, 2, 3};
  c.open = true;
  c.scale = 0.25f;
  return c;
}

TEST(JsonRecords, RoundTripOfNestedRecordsAndLists) {
  const Catalog original = Sample();
  const std::string text = engine::ToJsonText(original);
  // Read with the JSON library directly, so that an error made alike in writing and reading would
  // still show.
  const auto json = nlohmann::json::parse(text);
  EXPECT_EQ(json["elements"][1]["nameGame"], "Cut \"quoted\" \u00e9");
  EXPECT_EQ(json["featured"]["price"], 7);
  std::string error;
  const auto back = engine::FromJsonText<Catalog>(text, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, original);
  // An empty object is valid and leaves every field at its default.
  EXPECT_EQ(engine::ToJsonText(Catalog{}), engine::ToJsonText(*engine::FromJsonText<Catalog>("{}")));
}

TEST(JsonRecords, OverwriteSetsNamedFieldsOnlyAndIgnoresUnknownMembers) {
  Catalog c = Sample();
  // The result is an error if there is one, so false means success.
  EXPECT_FALSE(engine::OverwriteFromJson(R"({"scale": 2, "featured": {"price": 9}, "extra": [1]})", c));
  EXPECT_EQ(c.scale, 2);
  EXPECT_EQ(c.featured.price, 9);
  EXPECT_EQ(c.featured.nameGame, "Star");  // a nested record is overwritten field by field too
  EXPECT_EQ(c.elements, Sample().elements);
}

TEST(JsonRecords, MalformedInputIsAnErrorAndChangesNothing) {
  // Covers broken syntax, a top level that is no object, and wrong kinds at different depths.
  // 1.5e40 is a number, but far beyond an int.
  const char* cases[] = {
      "",
      "{",
      "{} trailing",
      "[1, 2]",
      R"({"elements": 5})",
      R"({"elements": [{"price": "ten"}]})",
      R"({"featured": {"price": 1.5e40}})",
      R"({"counts": [1, null]})",
      R"({"open": "yes"})",
  };
  for (const char* text : cases) {
    Catalog c = Sample();
    const auto error = engine::OverwriteFromJson(text, c);
    // Values are checked before the record is touched, or a failure deep inside would leave it
    // half written.
    EXPECT_TRUE(error) << text;
    EXPECT_EQ(c, Sample()) << text;
    std::string reason;
    EXPECT_FALSE(engine::FromJsonText<Catalog>(text, &reason)) << text;
    EXPECT_FALSE(reason.empty()) << text;
  }
}

}  // namespace
