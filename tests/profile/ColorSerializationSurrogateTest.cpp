/*
 * Checks that a colour keeps its value on the way through the save format. The surrogate turns a
 * glm::vec4 into a record of named single-precision members, NrbfWriter and NrbfReader carry that
 * record through bytes, and the surrogate rebuilds the vector or gives an empty optional.
 */
#include "profile/ColorSerializationSurrogate.h"

#include <gtest/gtest.h>

#include "profile/NrbfReader.h"
#include "profile/NrbfWriter.h"

namespace {

using Profile::NrbfRecord;
using Profile::Surrogates::ColorSerializationSurrogate;

TEST(ColorSerializationSurrogate, ColourSurvivesTheStreamAsFourNamedChannels) {
  const ColorSerializationSurrogate surrogate;
  NrbfRecord info("Color");
  surrogate.GetObjectData(glm::vec4(0.25f, 0.5f, 0.75f, 1.0f), info);
  // The count is asserted first because the next lines index members 0 and 3. The four channel
  // values differ, so two swapped channels would fail the final comparison.
  ASSERT_EQ(info.members.size(), 4u);
  EXPECT_EQ(info.members[0].name, "r");
  EXPECT_EQ(info.members[3].name, "a");

  const auto read = Profile::NrbfReader::Read(Profile::NrbfWriter::Write(info, "Lib"));
  ASSERT_TRUE(read.Ok()) << read.error;
  const auto color = surrogate.SetObjectData(*read.root);
  ASSERT_TRUE(color.has_value());
  EXPECT_EQ(*color, glm::vec4(0.25f, 0.5f, 0.75f, 1.0f));
}

TEST(ColorSerializationSurrogate, MissingOrMistypedChannelGivesNoColour) {
  const ColorSerializationSurrogate surrogate;
  NrbfRecord missing("Color");
  missing.AddSingle("r", 1.0f);
  missing.AddSingle("g", 1.0f);
  missing.AddSingle("b", 1.0f);
  EXPECT_FALSE(surrogate.SetObjectData(missing).has_value());

  NrbfRecord mistyped("Color");
  mistyped.AddSingle("r", 1.0f);
  mistyped.AddSingle("g", 1.0f);
  mistyped.AddSingle("b", 1.0f);
  // The value 1 would convert to 1.0f without loss, yet the member's stored type decides and an
  // Int32 is refused.
  mistyped.AddInt32("a", 1);
  EXPECT_FALSE(surrogate.SetObjectData(mistyped).has_value());
}

}  // namespace
