/*
 * Feeds whole levels to the reader, as text derived from one small good level or as fixture files,
 * and checks the values read together with the problems reported. The fault tables swap one piece
 * of the good level through GoodLevelWith, pass the text to ReadLevelText and expect exactly one
 * problem, so a fault that sets off a second report fails too. Lines and columns expected in those
 * tables are counted in the changed text, which means an edit to the shared level moves them.
 * Fixture files cover defaults, several faults at once and paths that cannot be read.
 */
#include "content/level/LevelReader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/LevelTestText.h"
#include "content/level/JsonReader.h"

#include <nlohmann/json.hpp>

using namespace Treatment;

namespace {

using Content::LevelFile;
using Content::LevelProblem;
using EPreference = IconsInfo::EPreference;
using leveltest::GoodLevelWith;
using leveltest::kGoodLevel;

// SPA_CONTENT_DIR comes from the build, and the fixtures are reached by climbing one folder up
// from it. An empty name gives the fixtures folder itself, which the test of unreadable files
// relies on.
std::string Fixture(const std::string& name) { return std::string(SPA_CONTENT_DIR) + "/../tests/content/fixtures/" + name; }

// Puts each problem on its own line, so a failed assertion shows the whole list and one string
// comparison can check count, order and wording together. An empty list gives an empty string.
std::string Joined(const std::vector<LevelProblem>& problems) {
  std::string text;
  for (const LevelProblem& p : problems) text += p.ToString() + "\n";
  return text;
}

// The level text names no seat or table, so the names must come from the reader, which counts each
// kind from 1: seats[1] becomes "Seat 2" while tables[0] starts again at "Table 1".
TEST(LevelReader, AcceptsTheTestLevelAndNamesPlacesInFileOrder) {
  LevelFile level;
  std::vector<LevelProblem> problems;
  ASSERT_TRUE(Content::ReadLevelText("t.json", kGoodLevel, level, problems)) << Joined(problems);
  EXPECT_TRUE(problems.empty());
  // The sizes are asserted rather than expected because the lines below index into both lists, and
  // a short list must end the test before that.
  ASSERT_EQ(level.seats.size(), 2u);
  ASSERT_EQ(level.tables.size(), 2u);
  EXPECT_EQ(level.seats[1].name, "Seat 2");
  EXPECT_EQ(level.tables[0].name, "Table 1");
  EXPECT_EQ(level.tables[1].preference, EPreference::Aromaterapy);
  EXPECT_EQ(level.tables[1].price, 100);
  EXPECT_EQ(level.path, "t.json");
}

// The expected numbers are the defaults themselves, so changing one in the reader has to be
// matched here. The floats are compared exactly, which works because each default is stored as
// written and not calculated.
TEST(LevelReader, FillsInEveryDefaultThatTheFileLeavesOut) {
  LevelFile level;
  std::vector<LevelProblem> problems;
  ASSERT_TRUE(Content::ReadLevelFile(Fixture("minimal.json"), level, problems)) << Joined(problems);
  EXPECT_EQ(level.name, "Bare Room");
  EXPECT_EQ(level.levelPrice, 800);
  EXPECT_EQ(level.completionReward, 50);
  EXPECT_EQ(level.stagesPerLevel, 4);
  EXPECT_EQ(level.camera.position, glm::vec3(0, 14, -11));
  EXPECT_EQ(level.camera.lookAt, glm::vec3(0, 0, 1));
  EXPECT_EQ(level.camera.fieldOfView, 40.0f);
  ASSERT_EQ(level.floors.size(), 1u);
  EXPECT_EQ(level.floors[0].yaw, 0.0f);
  ASSERT_EQ(level.walls.size(), 1u);
  EXPECT_EQ(level.walls[0].height, 2.5f);
  EXPECT_EQ(level.visitor.walkingSpeed, 2.0f);
  EXPECT_EQ(level.visitor.minReward, 44);
  EXPECT_EQ(level.visitor.maxReward, 66);
  EXPECT_EQ(level.visitor.models, (std::vector<std::string>{"teal", "coral", "plum"}));
  // Using at() makes an empty list throw, which fails this test cleanly, where operator[] would
  // read past the end.
  const Content::SeatDef& seat = level.seats.at(0);
  EXPECT_EQ(seat.heading, 0.0f);
  EXPECT_EQ(seat.price, 0);
  EXPECT_EQ(seat.models, std::vector<std::string>{"wood"});
  EXPECT_EQ(seat.decorations, std::vector<std::string>{"fern"});
  EXPECT_EQ(seat.standingPoint, glm::vec2(0, 0.8f));
  EXPECT_EQ(seat.lookDirection, glm::vec2(0, 1.5f));
  const Content::TableDef& table = level.tables.at(0);
  EXPECT_EQ(table.standingPoint, glm::vec2(0, -1.3f));
  EXPECT_EQ(table.lookDirection, glm::vec2(0, 1.5f));
  EXPECT_EQ(table.iconPoint, glm::vec3(0, 2.4f, 1.3f));
  ASSERT_EQ(level.seatButtonLooks.size(), 1u);
  EXPECT_EQ(level.seatButtonLooks[0].badgeAnchor, glm::vec3(0, 1.4f, 0));
  EXPECT_FALSE(level.seatButtonLooks[0].rotate);
  ASSERT_EQ(level.tableButtonLooks.size(), 1u);
  EXPECT_EQ(level.tableButtonLooks[0].badgeAnchor, glm::vec3(0, 1.6f, 0));
  EXPECT_EQ(level.pools.visitors, 1 + 1 + 4) << "one seat and one table, and four walking out";
  EXPECT_FALSE(table.canopy);
  EXPECT_EQ(level.look.floor, "floor");
  EXPECT_EQ(level.look.floorPattern, Content::RoomLook::Pattern::Plain);
  EXPECT_EQ(level.look.wall, "wall");
  EXPECT_EQ(level.look.cushion, "linen");
  EXPECT_TRUE(level.props.empty());
}

// The first prop gives only a model and a position, and so shows the defaults for height and
// color, while the second sets every field the checks look at.
TEST(LevelReader, ReadsTheRoomLookAndItsProps) {
  LevelFile level;
  std::vector<LevelProblem> problems;
  // This takes the place of the walls entry, so it has to repeat that entry and end with a comma,
  // or the seats and tables after it would no longer parse.
  const std::string dressing = R"("walls": [],
  "look": { "floor": "cedar", "floorPattern": "planks", "wall": "cedar wall", "cushion": "sage" },
  "props": [ { "model": "plant_tall", "position": [3, 5] },
             { "model": "wall_art", "position": [0, 5.9], "height": 1.5, "heading": 180, "color": "honey" } ],)";
  ASSERT_TRUE(Content::ReadLevelText("t.json", GoodLevelWith("\"walls\": [],", dressing), level, problems))
      << Joined(problems);
  EXPECT_EQ(level.look.floor, "cedar");
  EXPECT_EQ(level.look.floorPattern, Content::RoomLook::Pattern::Planks);
  EXPECT_EQ(level.look.wall, "cedar wall");
  EXPECT_EQ(level.look.cushion, "sage");
  ASSERT_EQ(level.props.size(), 2u);
  EXPECT_EQ(level.props[0].model, "plant_tall");
  EXPECT_EQ(level.props[0].position, glm::vec2(3, 5));
  EXPECT_EQ(level.props[0].height, 0.0f);
  EXPECT_EQ(level.props[0].color, "linen");
  EXPECT_EQ(level.props[1].heading, 180.0f);
  EXPECT_EQ(level.props[1].height, 1.5f);
  EXPECT_EQ(level.props[1].color, "honey");
}

// Leaving pools out and giving an empty object must both lead to the derived count: 2 seats, 2
// tables and 4 more make 8. A written number wins over that sum, even 0, so zero is not taken to
// mean absent. 1000 is the highest count accepted; the fault table below has 1001 refused.
TEST(LevelReader, ReadsHowManyVisitorsTheLevelMakesAhead) {
  struct Case {
    std::string pools;
    int visitors;
  } cases[] = {{"", 2 + 2 + 4}, {"\"pools\": {},", 8}, {"\"pools\": { \"visitors\": 7 },", 7},
               {"\"pools\": { \"visitors\": 0 },", 0}, {"\"pools\": { \"visitors\": 1000 },", 1000}};
  for (const Case& c : cases) {
    LevelFile level;
    std::vector<LevelProblem> problems;
    ASSERT_TRUE(Content::ReadLevelText("t.json", GoodLevelWith("\"walls\": [],", "\"walls\": [], " + c.pools), level,
                                       problems))
        << c.pools << "\n" << Joined(problems);
    EXPECT_EQ(level.pools.visitors, c.visitors) << c.pools;
  }
}

// Each case breaks one thing in the test level and names the one problem
// that must come of it, at the line of the field at fault.
TEST(LevelReader, ReportsEachKindOfProblemAtItsFieldWithWhatIsWrong) {
  struct Case {
    std::string from, to;
    int line;
    std::string path, message;
  };
  const std::string seat1 = R"({ "position": [-2, -2], "free": true })";
  const std::string seat2 = R"({ "position": [0, -2], "price": 50 })";
  const std::string table1 = R"({ "position": [-2, 2], "free": true, "preference": "None" })";
  // The floor is 8 by 12 around [0, 0], so it spans x -4 to 4 and z -6 to 6. A spawn at z -7 is
  // therefore off it. The seat at x 4.3 with heading 270 has its standing point 0.8 m toward -x,
  // at 3.5, so that point stays inside. The table at [-2, 2] with standing point [0, -9] reaches
  // [-2, -7]. When two places overlap, the one later in the file carries the problem: Table 2 set
  // onto Seat 1 is reported at tables[1].
  const Case cases[] = {
      {"\"name\": \"Test Spa\",\n", "", 1, "name", "missing required field"},
      {"\"price\": 50", "\"price\": \"50\"", 9, "seats[1].price", "expected a whole number, got a string"},
      {"\"price\": 50", "\"price\": 12.5", 9, "seats[1].price", "expected a whole number, got 12.5"},
      {"\"price\": 50", "\"prise\": 50", 9, "seats[1].prise", "unknown field (did you mean \"price\"?)"},
      {"\"walls\": [],", "\"walls\": [], \"colour\": 3,", 4, "colour", "unknown field"},
      {"\"price\": 50", "\"price\": -5", 9, "seats[1].price", "must be 0 or more (got -5)"},
      {"\"price\": 100, \"preference\": \"Aromaterapy\"", "\"price\": 100, \"preference\": \"Aromatherapy\"", 13,
       "tables[1].preference",
       "unknown preference \"Aromatherapy\" (one of None, Aromaterapy, Feet_Massage, Head_Massage, Honey_Massage, Vip)"},
      {"\"price\": 100, \"preference\": \"Aromaterapy\"", "\"price\": 100, \"preference\": \"Vip\"", 13,
       "tables[1].preference", "a table cannot be \"Vip\" (VIP is a visitor's kind, not a treatment)"},
      {"\"price\": 100, \"preference\": \"Aromaterapy\"", "\"price\": 100, \"preference\": \"Feet_Massage\"", 13,
       "tables[1].preference", "no look for \"Feet_Massage\" in unlockButtons.tables.looks"},
      {"\"seats\": { \"looks\": [ { \"preference\": \"None\" } ] }",
       "\"seats\": { \"looks\": [ { \"preference\": \"Aromaterapy\" } ] }", 16, "unlockButtons.seats.looks",
       "no \"None\" look for the seat button"},
      {"\"spawn\": [0, -5]", "\"spawn\": [0, -7]", 5, "spawn", "spawn [0, -7] is outside every floor box"},
      {"\"spawn\": [0, -5]", "\"spawn\": [0, -5, 1]", 5, "spawn",
       "expected a point [x, z] of two numbers, got a list"},
      // Turned so that its standing point is still on the floor: only the seat is off it.
      {"\"position\": [0, -2], \"price\": 50", "\"position\": [4.3, -2], \"heading\": 270, \"price\": 50", 9,
       "seats[1].position", "position [4.3, -2] is outside every floor box"},
      {table1, R"({ "position": [-2, 2], "free": true, "preference": "None", "standingPoint": [0, -9] })", 12,
       "tables[0].standingPoint", "standing point (in the world) [-2, -7] is outside every floor box"},
      // Heading 90 turns the seat's default standing point [0, 0.8] onto +x: [4.6, -2].
      {"\"position\": [0, -2], \"price\": 50", "\"position\": [3.8, -2], \"heading\": 90, \"price\": 50", 9,
       "seats[1].standingPoint", "standing point (in the world) [4.6, -2] is outside every floor box"},
      {"\"position\": [0, -2]", "\"position\": [-1.7, -2.2]", 9, "seats[1].position", "overlaps Seat 1"},
      {"\"position\": [2, 2]", "\"position\": [-2, -2.3]", 13, "tables[1].position", "overlaps Seat 1"},
      {"\"walls\": [],", "\"walls\": [], \"visitor\": { \"minReward\": 70 },", 4, "visitor.minReward",
       "minReward 70 is above maxReward 66"},
      {seat1 + ",\n    " + seat2, "", 7, "seats", "a level needs at least one seat"},
      {"\"free\": true }", "\"free\": false }", 7, "seats", "no free seat; every level must start playable with one"},
      {"\"free\": true, \"preference\": \"None\"", "\"free\": false, \"preference\": \"None\"", 11, "tables",
       "no free table; every level must start playable with one"},
      {seat1 + ",\n    " + seat2, R"({ "position": [-2, -2], "price": 10 },
    { "position": [0, -2], "free": true })", 9, "seats[1].free",
       "a free place must come before every locked one (Seat 1 is locked)"},
      {"\"size\": [8, 12]", "\"size\": [8, 0]", 3, "floor[0].size", "both extents must be above 0"},
      {"\"floor\": [ { \"center\": [0, 0], \"size\": [8, 12] } ]", "\"floor\": []", 3, "floor",
       "a level needs at least one floor box"},
      {"\"walls\": [],", "\"walls\": {},", 4, "walls", "expected a list [ ... ], got an object"},
      {"\"walls\": [],", "\"walls\": [], \"camera\": { \"lookAt\": [0, 14, -11] },", 4, "camera.lookAt",
       "must differ from the camera position"},
      {"\"walls\": [],", "\"walls\": [], \"pools\": { \"visitors\": -1 },", 4, "pools.visitors",
       "must be 0 or more (got -1)"},
      {"\"walls\": [],", "\"walls\": [], \"pools\": { \"visitors\": 1001 },", 4, "pools.visitors",
       "1001 is above 1000"},
      {"\"walls\": [],", "\"walls\": [], \"pools\": { \"visitors\": 2.5 },", 4, "pools.visitors",
       "expected a whole number, got 2.5"},
      {"\"walls\": [],", "\"walls\": [], \"pools\": { \"visitor\": 3 },", 4, "pools.visitor",
       "unknown field (did you mean \"visitors\"?)"},
      {"\"walls\": [],", "\"walls\": [], \"pools\": 12,", 4, "pools", "expected an object { ... }, got the number 12"},
      {"\"walls\": [],", "\"walls\": [], \"look\": { \"floorPattern\": \"carpet\" },", 4, "look.floorPattern",
       "must be \"plain\", \"tiles\" or \"planks\""},
      {"\"walls\": [],", "\"walls\": [], \"look\": { \"floors\": \"cedar\" },", 4, "look.floors",
       "unknown field (did you mean \"floor\"?)"},
      {"\"walls\": [],", "\"walls\": [], \"props\": [ { \"model\": \"../secret\", \"position\": [0, 0] } ],", 4,
       "props[0].model", "a model name is letters, digits, \"_\" and \"-\" (a file of content/models)"},
      {"\"walls\": [],", "\"walls\": [], \"props\": [ { \"model\": \"lamp\" } ],", 4, "props[0].position",
       "missing required field"},
      {"\"walls\": [],", "\"walls\": [], \"props\": [ { \"model\": \"lamp\", \"position\": [0, 0], \"height\": 11 } ],",
       4, "props[0].height", "11.0 is outside 0.0 .. 10.0"},
      {"\"free\": true, \"preference\": \"None\"", "\"free\": true, \"preference\": \"None\", \"canopy\": 1", 12,
       "tables[0].canopy", "expected true or false, got the number 1"},
  };
  // The level and the list are made anew for each case, so nothing left by one reading can hide or
  // add a problem in the next.
  for (const Case& c : cases) {
    LevelFile level;
    std::vector<LevelProblem> problems;
    const std::string text = GoodLevelWith(c.from, c.to);
    EXPECT_FALSE(Content::ReadLevelText("t.json", text, level, problems)) << c.message;
    // The count is asserted because problems[0] is read next. A wrong count ends the whole test,
    // so the cases after it are not run until this one is mended.
    ASSERT_EQ(problems.size(), 1u) << c.message << "\n" << Joined(problems);
    EXPECT_EQ(problems[0].line, c.line) << problems[0].ToString();
    EXPECT_EQ(problems[0].path, c.path) << problems[0].ToString();
    EXPECT_EQ(problems[0].message, c.message) << problems[0].ToString();
  }
}

TEST(LevelReader, RefusesRewardsPricesAndStagesTheGameCannotHold) {
  struct Case {
    std::string from, to;
    int line;
    int column;
    std::string path, message;
  };
  const std::string walls = "\"walls\": [],";
  // The refused numbers sit just past a limit, such as 2147483648 against the 32-bit maximum of
  // 2147483647, or far beyond it while still fitting 64 bits. A minReward of 1000000001 is also
  // above the default maxReward of 66, yet only the range problem may be reported.
  const Case cases[] = {
      // A visitor keeps its base reward as a 32-bit count: 9e18 once paid negative coins.
      {walls, walls + " \"visitor\": { \"maxReward\": 9000000000000000000 },", 4, 42, "visitor.maxReward",
       "9000000000000000000 is above 1000000000"},
      {walls, walls + " \"visitor\": { \"minReward\": 1000000001 },", 4, 42,
       "visitor.minReward", "1000000001 is above 1000000000"},
      {"\"price\": 50", "\"price\": 2147483648", 9, 37, "seats[1].price", "2147483648 is above 2147483647"},
      {walls, walls + " \"completionReward\": 2147483648,", 4, 36, "completionReward",
       "2147483648 is above 2147483647"},
      {walls, walls + " \"completionReward\": -1,", 4, 36, "completionReward", "must be 0 or more (got -1)"},
      {walls, walls + " \"stagesPerLevel\": 0,", 4, 34, "stagesPerLevel", "0 is below 1"},
      {walls, walls + " \"stagesPerLevel\": 21,", 4, 34, "stagesPerLevel", "21 is above 20"},
      // Seat looks and decorations name model files: nothing that could leave the model folder.
      {"\"price\": 50", "\"price\": 50, \"models\": [\"wood\", \"../../x\"]", 9, 60, "seats[1].models[1]",
       "a model name is letters, digits, \"_\" and \"-\" (a file of content/models)"},
      {"\"price\": 50", "\"price\": 50, \"decorations\": [\"/etc/passwd\"]", 9, 57, "seats[1].decorations[0]",
       "a model name is letters, digits, \"_\" and \"-\" (a file of content/models)"},
  };
  for (const Case& c : cases) {
    LevelFile level;
    std::vector<LevelProblem> problems;
    EXPECT_FALSE(Content::ReadLevelText("t.json", GoodLevelWith(c.from, c.to), level, problems)) << c.message;
    ASSERT_EQ(problems.size(), 1u) << c.message << "\n" << Joined(problems);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix. The closing colon and space belong to it, or an expected column 4 would also accept
    // 42.
    EXPECT_EQ(problems[0].ToString().rfind("t.json:" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ", 0),
              0u)
        << problems[0].ToString();
    EXPECT_EQ(problems[0].path, c.path) << problems[0].ToString();
    EXPECT_EQ(problems[0].message, c.message) << problems[0].ToString();
  }

  // The largest values the game holds are read as they stand.
  LevelFile level;
  std::vector<LevelProblem> problems;
  // Both rewards stand at their limit of 1000000000, which shows as well that a minimum equal to
  // the maximum is accepted: only a minimum above it is a problem.
  const std::string text = GoodLevelWith(walls, walls + R"( "completionReward": 2147483647, "stagesPerLevel": 20,
    "visitor": { "minReward": 1000000000, "maxReward": 1000000000 },)");
  ASSERT_TRUE(Content::ReadLevelText("t.json", text, level, problems)) << Joined(problems);
  EXPECT_EQ(level.completionReward, 2147483647);
  EXPECT_EQ(level.stagesPerLevel, 20);
  EXPECT_EQ(level.visitor.maxReward, 1000000000);
}

// One reading must report all six faults, so an author can mend the file in one go.
TEST(LevelReader, CollectsEveryProblemOfAFileInTextOrder) {
  LevelFile level;
  std::vector<LevelProblem> problems;
  const std::string path = Fixture("several-problems.json");
  EXPECT_FALSE(Content::ReadLevelFile(path, level, problems));
  // The expected lines run 3, 6, 9, 10, 14, 16. Faults of different kinds are mixed in that order:
  // the overlap, which takes two seats to detect, still comes before the bad preference further
  // down. The path is printed just as it was passed in.
  EXPECT_EQ(Joined(problems),
            path + ":3:17: levelPrice: must be 0 or more (got -1)\n" +
            path + ":6:12: spawn: spawn [0, -9] is outside every floor box\n" +
            path + ":9:53: seats[0].colour: unknown field\n" +
            path + ":10:19: seats[1].position: overlaps Seat 1\n" +
            path + ":14:56: tables[1].preference: unknown preference \"Honey\" (one of None, Aromaterapy, "
                   "Feet_Massage, Head_Massage, Honey_Massage, Vip)\n" +
            path + ":16:20: unlockButtons.tables: missing required field\n");
}

TEST(LevelReader, ReportsBadJsonWithItsPlaceAndStops) {
  LevelFile level;
  std::vector<LevelProblem> problems;
  const std::string text = GoodLevelWith("\"price\": 50 }", "\"price\": 50 ");
  EXPECT_FALSE(Content::ReadLevelText("t.json", text, level, problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].ToString(), "t.json:10:3: seats[1]: bad JSON: unexpected ']', expected ',' or '}' after member "
                                    "\"price\"");
}

// One path does not exist and the other is a folder, so both the failure to find a file and the
// failure to read one must end in a single problem.
TEST(LevelReader, ReportsUnreadableFilesWithoutAPlaceInTheText) {
  for (const std::string& path : {Fixture("no-such-level.json"), Fixture("")}) {
    LevelFile level;
    std::vector<LevelProblem> problems;
    EXPECT_FALSE(Content::ReadLevelFile(path, level, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 0);
    EXPECT_EQ(problems[0].ToString().rfind(path + ": ", 0), 0u) << problems[0].ToString();
  }
}

// All three texts are valid JSON, so the parser accepts them and the check of the root has to stop
// the reading. No missing fields may be reported on top of it.
TEST(LevelReader, TreatsADocumentThatIsNotAnObjectAsOneProblem) {
  for (const char* text : {"[1, 2]", "null", "\"level\""}) {
    LevelFile level;
    std::vector<LevelProblem> problems;
    EXPECT_FALSE(Content::ReadLevelText("t.json", text, level, problems));
    ASSERT_EQ(problems.size(), 1u) << text;
    // The prefix ends before the kind of value that was found, since that differs between a list,
    // null and a string.
    EXPECT_EQ(problems[0].ToString().rfind("t.json:1:1: expected an object { ... }, got ", 0), 0u)
        << problems[0].ToString();
  }
}

// Every value of a good level swapped for values of other kinds and out of
// range: the reader must answer with problems, never throw or crash.
TEST(LevelReader, SurvivesEveryValueReplacedByAnotherKindOfValue) {
  // The parsed form of the good level supplies both the value to alter and the JSON pointer of
  // every place to alter, so a field added to the shared text is covered without a change here.
  Content::JsonDocument doc;
  Content::JsonError error;
  ASSERT_TRUE(Content::JsonReader::Parse(kGoodLevel, doc, error));
  // Twelve values, among them numbers too large or too small for any field, empty containers and a
  // word that is valid only in some places. The last one is an object with a position, since a
  // braced pair that starts with a string becomes a member.
  const nlohmann::json replacements[] = {nullptr, true, -1, 1e300, -9223372036854775807LL, 2.5, "", "Vip",
                                         nlohmann::json::array(), nlohmann::json::object(), {1, 2, 3},
                                         {{"position", {0, 0}}}};
  int rejected = 0;
  for (const auto& [pointer, position] : doc.positions) {
    // The empty pointer stands for the whole document, which the test above covers.
    if (pointer.empty()) continue;
    for (const nlohmann::json& replacement : replacements) {
      // A fresh copy for every replacement keeps the changes from adding up, so a failure points
      // to one place and one value.
      nlohmann::json level = doc.value;
      level[nlohmann::json::json_pointer(pointer)] = replacement;
      LevelFile out;
      std::vector<LevelProblem> problems;
      bool good = false;
      // Writing the value out again orders the keys by name and changes the layout, so the lines
      // no longer match those of the shared text. That is why the check below asks only for a line
      // of 1 or more.
      ASSERT_NO_THROW(good = Content::ReadLevelText("t.json", level.dump(2), out, problems)) << pointer;
      // The result and the list must agree both ways: no failure without a reason, and no problem
      // listed for a level called good.
      ASSERT_EQ(good, problems.empty()) << pointer << " = " << replacement.dump();
      for (const LevelProblem& p : problems) ASSERT_GE(p.line, 1) << p.ToString();
      // The tally keeps the test from passing with a reader that accepts everything: on average
      // more than 8 of the 12 replacements must be refused per place.
      rejected += good ? 0 : 1;
    }
  }
  // Most replacements break the level; a few are harmless (a price of 2.5 is not).
  EXPECT_GT(rejected, static_cast<int>(doc.positions.size()) * 8);
}

TEST(LevelProblem, PrintsFileLineColumnPathAndMessage) {
  EXPECT_EQ((LevelProblem{"a.json", 3, 7, "tables[2].preference", "bad"}).ToString(),
            "a.json:3:7: tables[2].preference: bad");
  EXPECT_EQ((LevelProblem{"a.json", 1, 1, "", "bad JSON: x"}).ToString(), "a.json:1:1: bad JSON: x");
  EXPECT_EQ((LevelProblem{"a.json", 0, 0, "", "cannot open"}).ToString(), "a.json: cannot open");
}

}  // namespace
