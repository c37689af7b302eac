// Actor and weapon definition files: every key of every actor kind with a missing, empty,
// zero, negative, non-numeric and positive value; text keys; unreadable files; the writers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/TempDir.h"
#include "world/AIActor.h"
#include "world/Weapon.h"

using cryotest::readFile;
using cryotest::TempDir;
using cryotest::writeFile;
using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace {

// How a key's value reaches its field.
enum Rule {
  STRAIGHT,  // missing: 0; 0 or less: the value before the load; positive: taken
  TEMP,      // read through a temporary: missing, 0 or less: 0
  RUN_AWAY,  // missing, 0 or less: 15
  BOOLEAN,   // missing, 0 or less: false; positive: true
  REFRESH,   // milliseconds into seconds, through a temporary
  KEPT,      // missing, 0 or less: the value before the load
};

// The values a key is tried with; null means the file lacks the key.
struct Variant {
  const char* text;
  bool missing;  // reads as a missing key (and is reported)
  bool positive;
};

const Variant VARIANTS[] = {
    {nullptr, true, false}, {"", true, false},    {"0", false, false}, {"-5", false, false},
    {"abc", false, false},  {"37", false, true},  {"37abc", false, true},
};

// Worked from the two tables above, with the fresh object's field passed as before. A positive
// value always wins: "37" and "37abc" both give 37, or 1 for a flag and 0.037 s for a refresh
// time. Otherwise the rule decides. For example, a STRAIGHT key given "-5" yields before, but
// given nothing yields 0. RUN_AWAY yields 15 even though an NPC starts at -15. TEMP, BOOLEAN and
// REFRESH fall to the default of 0.
double expected(Rule rule, const Variant& v, double before) {
  if (v.positive) {
    if (rule == BOOLEAN) return 1;
    // The division is done in single precision, so the returned double equals a single-precision
    // field that holds 37 ms exactly.
    if (rule == REFRESH) return 37 / 1000.0f;
    return 37;
  }
  switch (rule) {
    case STRAIGHT: return v.missing ? 0 : before;
    case RUN_AWAY: return 15;
    case KEPT: return before;
    default: return 0;
  }
}

// A null text still writes a file, with an unrelated key, so the load finds a readable file that
// lacks the key. An empty text writes "key=" with nothing after it.
std::string fileWith(const char* key, const Variant& v) {
  return v.text ? std::string(key) + "=" + v.text + "\n" : std::string("unrelated=1\n");
}

enum Kind { PLAIN, CIVILIAN, POLICE };
// Indexed by Kind, so this order must follow the enum.
const char* const KIND_NAMES[] = {"Actor", "AIActor", "CopActor"};

// The caller only ever holds an Actor pointer. The kind chosen here decides whether the NPC-only
// keys are read and which failure report is printed.
std::unique_ptr<Actor> make(Kind kind) {
  if (kind == PLAIN) return std::unique_ptr<Actor>(new Actor());
  if (kind == CIVILIAN) return std::unique_ptr<Actor>(new AIActor());
  return std::unique_ptr<Actor>(new CopActor());
}

// This dereferences the cast unchecked. It is only reached for NPC-only rows and NPC kinds, which
// the loops below never pair with PLAIN.
AIActor& npc(Actor& a) { return *asAIActor(&a); }

struct ActorKey {
  const char* key;
  Rule rule;
  bool npcOnly;
  // Captureless lambdas convert to this pointer. Returning double lets int, float and bool fields
  // all be compared with expected().
  double (*field)(Actor&);
};

// Every key an actor file gives, in reading order: the NPC keys, then the actor keys.
//   key             rule       NPC only  field
const ActorKey ACTOR_KEYS[] = {
    {"hasScript",    BOOLEAN,   true,  [](Actor& a) -> double { return npc(a).runsScript; }},
    {"runAwayAngle", RUN_AWAY,  true,  [](Actor& a) -> double { return npc(a).runAwayAngle; }},
    {"targetX",      TEMP,      true,  [](Actor& a) -> double { return npc(a).targetX; }},
    {"targetY",      TEMP,      true,  [](Actor& a) -> double { return npc(a).targetY; }},
    {"hp",           STRAIGHT,  false, [](Actor& a) -> double { return a.health; }},
    {"max_hp",       STRAIGHT,  false, [](Actor& a) -> double { return a.healthMax; }},
    {"level",        STRAIGHT,  false, [](Actor& a) -> double { return a.level; }},
    {"heading",      TEMP,      false, [](Actor& a) -> double { return a.rotation; }},
    {"numSprites",   STRAIGHT,  false, [](Actor& a) -> double { return a.numSprites; }},
    {"startSprite",  STRAIGHT,  false, [](Actor& a) -> double { return a.startSprite; }},
    {"portrait",     STRAIGHT,  false, [](Actor& a) -> double { return a.portrait; }},
    {"x",            TEMP,      false, [](Actor& a) -> double { return a.x; }},
    {"y",            TEMP,      false, [](Actor& a) -> double { return a.y; }},
    {"team",         STRAIGHT,  false, [](Actor& a) -> double { return a.team; }},
};

class DefinitionFileTest : public testing::Test {
 protected:
  TempDir dir;
};

// Three kinds, each row and seven variants. For example, a CopActor given "hp=-5" must keep the
// health a fresh CopActor has, and must not print a report.
TEST_F(DefinitionFileTest, EveryActorKeyForEveryKind) {
  for (Kind kind : {PLAIN, CIVILIAN, POLICE}) {
    for (const ActorKey& row : ACTOR_KEYS) {
      // A plain Actor does not read the NPC keys, so there is nothing to check.
      if (row.npcOnly && kind == PLAIN) continue;
      for (const Variant& v : VARIANTS) {
        SCOPED_TRACE(std::string(KIND_NAMES[kind]) + " " + row.key + "=" +
                     (v.text ? v.text : "(missing)"));
        writeFile("a.def", fileWith(row.key, v));
        // Never loaded: its field supplies the value before the load.
        std::unique_ptr<Actor> fresh = make(kind);
        std::unique_ptr<Actor> loaded = make(kind);
        // The missing-key reports go to stdout, so stdout is captured to check them.
        CaptureStdout();
        loaded->load("a.def");
        const std::string out = GetCapturedStdout();
        EXPECT_EQ(row.field(*loaded), expected(row.rule, v, row.field(*fresh)));
        const std::string report = std::string("Couldn't find identifier ") + row.key + "\n";
        // Only the null and empty variants are reported. "0", "-5" and "abc" count as present even
        // though none of them is taken.
        EXPECT_EQ(out.find(report) != std::string::npos, v.missing) << out;
      }
    }
  }
}

TEST_F(DefinitionFileTest, LoadedNPCStartsIdleWhateverTheStateKey) {
  for (const char* text : {"state=5\ntargetX=0\n", "state=3\n", "targetX=4\n"}) {
    SCOPED_TRACE(text);
    writeFile("a.def", text);
    AIActor a;
    // Moves the NPC before the load, so the state before the load comes from walkTo rather than
    // the constructor.
    a.walkTo(100, 100);
    CaptureStdout();
    a.load("a.def");
    const std::string out = GetCapturedStdout();
    EXPECT_EQ(a.getState(), STATE_IDLE);
    // The missing-key report is printed exactly when the text has no state key.
    EXPECT_EQ(out.find("Couldn't find identifier state\n") != std::string::npos,
              std::string(text).find("state") == std::string::npos);
  }
}

// Text keys replace their field only with a non-empty value.
struct TextCase {
  const char* file;
  const char* dialogue;  // null: the kind's own
  const char* script;
};

// Each value is taken whole after the first '=', with any spaces kept. A trailing carriage return
// is dropped, as the last row shows with "s.vesk" and "Hi". An empty value leaves the kind's
// dialogue in place, and leaves the script empty.
const TextCase TEXTS[] = {
    {"dialogue=Stay back, I have a family.\n", "Stay back, I have a family.", ""},
    {"dialogue= Hello there \n", " Hello there ", ""},
    {"dialogue=a=b\n", "a=b", ""},
    {"dialogue=\nscript=\n", nullptr, ""},
    {"unrelated=1\n", nullptr, ""},
    {"script=data/scripts/npc_informant.vesk\n", nullptr, "data/scripts/npc_informant.vesk"},
    {"script=s.vesk\r\ndialogue=Hi\r\n", "Hi", "s.vesk"},
};

// Most of these files lack a key, so stdout is captured only to keep the reports out of the test
// output.
TEST_F(DefinitionFileTest, TextKeysReplaceOnlyWithAValue) {
  for (Kind kind : {CIVILIAN, POLICE}) {
    for (const TextCase& c : TEXTS) {
      SCOPED_TRACE(std::string(KIND_NAMES[kind]) + " " + c.file);
      writeFile("a.def", c.file);
      std::unique_ptr<Actor> fresh = make(kind);
      std::unique_ptr<Actor> loaded = make(kind);
      CaptureStdout();
      loaded->load("a.def");
      GetCapturedStdout();
      EXPECT_EQ(npc(*loaded).getDialogue(), c.dialogue ? c.dialogue : npc(*fresh).getDialogue());
      EXPECT_EQ(npc(*loaded).script, c.script);
    }
  }
}

// 300 characters are cut to 190. The hp line that follows must still be parsed, so the overflow
// does not spill into the next read.
TEST_F(DefinitionFileTest, DialogueHoldsAtMost190Characters) {
  writeFile("a.def", "dialogue=" + std::string(300, 'd') + "\nhp=9\n");
  AIActor a;
  CaptureStdout();
  a.load("a.def");
  GetCapturedStdout();
  EXPECT_EQ(a.getDialogue(), std::string(190, 'd'));
  EXPECT_EQ(a.health, 9);  // the line after it is still read
}

// An NPC and a plain actor fail differently. The NPC writes "Can't open file" and leaves its
// fields alone. The plain actor writes "Couldn't load from" and still zeroes the fields it reads
// through temporaries.
TEST_F(DefinitionFileTest, UnreadableFileIsReported) {
  AIActor npcActor;
  npcActor.x = 77;
  npcActor.rotation = 30;
  CaptureStderr();
  npcActor.load("missing.def");
  EXPECT_EQ(GetCapturedStderr(), "Can't open file missing.def\n");
  EXPECT_EQ(npcActor.x, 77.0f);  // neither key set is read
  EXPECT_EQ(npcActor.rotation, 30.0);
  // -15 is the constructor's value. The RUN_AWAY fallback of 15 only applies once a file has been
  // read.
  EXPECT_EQ(npcActor.runAwayAngle, -15.0);

  Actor plain;
  plain.x = 77;
  plain.rotation = 30;
  plain.health = 5;
  CaptureStderr();
  CaptureStdout();
  plain.load("missing.def");
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(GetCapturedStderr(), "Couldn't load from missing.def\n");
  EXPECT_EQ(plain.x, 0.0f);  // heading and position read through zeroed temporaries
  EXPECT_EQ(plain.y, 0.0f);
  EXPECT_EQ(plain.rotation, 0.0);
  EXPECT_EQ(plain.health, 5);
}

// Every value is truncated toward zero: -179.9 is written as -179, 480.9 as 480 and -3.7 as -3.
// numSprites=3 is what a new Actor holds.
TEST_F(DefinitionFileTest, ActorSaveWritesItsKeysTruncated) {
  Actor a;
  a.health = 60;
  a.healthMax = 70;
  a.level = 2;
  a.rotation = -179.9;
  a.startSprite = 45;
  a.portrait = 1;
  a.x = 480.9f;
  a.y = -3.7f;
  a.team = -1;
  writeFile("a.def", "old=1\n");
  // true appends after the existing "old=1" line.
  a.save("a.def", true);
  const std::string keys =
      "hp=60\nmax_hp=70\nlevel=2\nheading=-179\nnumSprites=3\nstartSprite=45\nportrait=1\n"
      "x=480\ny=-3\nteam=-1\n";
  EXPECT_EQ(readFile("a.def"), "old=1\n" + keys);
  // false replaces the file's whole content.
  a.save("a.def", false);
  EXPECT_EQ(readFile("a.def"), keys);

  // 1e12 does not fit in an int, so it is written as the largest int.
  a.rotation = 1.0e12;  // a heading turned without end still writes a number
  a.save("a.def", false);
  EXPECT_NE(readFile("a.def").find("heading=2147483647\n"), std::string::npos);
}

// The single-argument save replaces the old content. runAwayAngle -15.5 is written as -15 and
// targetX 100.9 as 100, and attentionRange=1000 is the default. The NPC keys come before the actor
// keys.
TEST_F(DefinitionFileTest, NPCSaveWritesItsKeysThenTheActorKeys) {
  AIActor a;
  a.runsScript = true;
  a.dialogue = "Hi, you.";
  a.runAwayAngle = -15.5;
  a.state = STATE_WALKING;
  a.targetX = 100.9f;
  a.targetY = 200;
  a.script = "s.vesk";
  a.health = 60;
  a.healthMax = 60;
  a.x = 10;
  a.y = 20;
  writeFile("a.def", "old=1\n");
  a.save("a.def");
  EXPECT_EQ(readFile("a.def"),
            "hasScript=1\ndialogue=Hi, you.\nattentionRange=1000\nrunAwayAngle=-15\nstate=3\n"
            "targetX=100\ntargetY=200\nscript=s.vesk\n"
            "hp=60\nmax_hp=60\nlevel=1\nheading=0\nnumSprites=3\nstartSprite=0\nportrait=0\n"
            "x=10\ny=20\nteam=1\n");

  // Read back, the negative flight angle is not taken.
  AIActor back;
  // The written file reads back with two changes. runAwayAngle -15 is not positive, so the
  // RUN_AWAY rule gives 15. The saved state is ignored, so the NPC loads idle.
  CaptureStdout();
  back.load("a.def");
  GetCapturedStdout();
  EXPECT_TRUE(back.runsScript);
  EXPECT_EQ(back.getDialogue(), "Hi, you.");
  EXPECT_EQ(back.runAwayAngle, 15.0);
  EXPECT_EQ(back.targetX, 100.0f);
  EXPECT_EQ(back.getState(), STATE_IDLE);
  EXPECT_EQ(back.script, "s.vesk");
  EXPECT_EQ(back.x, 10.0f);
  EXPECT_EQ(back.team, 1);
}

// --- Weapons ---

struct WeaponKey {
  const char* key;
  Rule rule;
  double (*field)(Weapon&);
};

// Every key of a weapon file, in reading and writing order.
//   key               rule      field
const WeaponKey WEAPON_KEYS[] = {
    {"x",              TEMP,     [](Weapon& w) -> double { return w.x; }},
    {"y",              TEMP,     [](Weapon& w) -> double { return w.y; }},
    {"graphic",        STRAIGHT, [](Weapon& w) -> double { return w.graphic; }},
    {"range",          STRAIGHT, [](Weapon& w) -> double { return w.range; }},
    {"maxDamage",      STRAIGHT, [](Weapon& w) -> double { return w.maxDamage; }},
    {"minDamage",      STRAIGHT, [](Weapon& w) -> double { return w.minDamage; }},
    {"refreshMS",      REFRESH,  [](Weapon& w) -> double { return w.refreshTime; }},
    {"speed",          TEMP,     [](Weapon& w) -> double { return w.speed; }},
    {"inClip",         STRAIGHT, [](Weapon& w) -> double { return w.inClip; }},
    {"clipSize",       STRAIGHT, [](Weapon& w) -> double { return w.clipSize; }},
    {"inReserve",      STRAIGHT, [](Weapon& w) -> double { return w.inReserve; }},
    {"type",           STRAIGHT, [](Weapon& w) -> double { return w.type; }},
    {"spread",         STRAIGHT, [](Weapon& w) -> double { return w.spread; }},
    {"numProjectiles", STRAIGHT, [](Weapon& w) -> double { return w.numProjectiles; }},
    {"bulletGraphic",  KEPT,     [](Weapon& w) -> double { return w.bulletGraphic; }},
};

// x and y are preset on the loaded gun. The TEMP rule still expects 0 for them when the key is
// missing or not positive, so the preset is overwritten rather than kept.
TEST_F(DefinitionFileTest, EveryWeaponKey) {
  for (const WeaponKey& row : WEAPON_KEYS) {
    for (const Variant& v : VARIANTS) {
      SCOPED_TRACE(std::string(row.key) + "=" + (v.text ? v.text : "(missing)"));
      writeFile("w.def", fileWith(row.key, v));
      Nailgun fresh;
      Nailgun loaded;
      loaded.x = 55;
      loaded.y = 66;
      CaptureStdout();
      loaded.loadFromDefinitionFile("w.def");
      const std::string out = GetCapturedStdout();
      EXPECT_EQ(row.field(loaded), expected(row.rule, v, row.field(fresh)));
      const std::string report = std::string("Couldn't find identifier ") + row.key + "\n";
      EXPECT_EQ(out.find(report) != std::string::npos, v.missing) << out;
    }
  }
}

// With no file, the pistol keeps every field, both the preset x and its own graphic and refresh
// time.
TEST_F(DefinitionFileTest, MissingWeaponFileLeavesTheWeapon) {
  Pistol w;
  w.x = 12;
  CaptureStderr();
  w.loadFromDefinitionFile("none.def");
  EXPECT_EQ(GetCapturedStderr(), "Weapon definition file none.def is missing or unusable\n");
  EXPECT_EQ(w.x, 12.0f);
  EXPECT_EQ(w.graphic, 35);
  EXPECT_FLOAT_EQ(w.refreshTime, 0.35f);
}

// A Pistol's own values are written in table order. 100.7 and 200.2 are truncated, and 0.35 s is
// written as 350 ms. inReserve is written as 0, but a STRAIGHT key does not take 0 back.
TEST_F(DefinitionFileTest, WeaponSaveWritesFifteenKeysAndReadsBack) {
  Pistol w;
  w.x = 100.7f;
  w.y = 200.2f;
  w.inReserve = 0;
  w.saveToDefinitionFile("w.def");
  EXPECT_EQ(readFile("w.def"),
            "x=100\ny=200\ngraphic=35\nrange=700\nmaxDamage=110\nminDamage=20\nrefreshMS=350\n"
            "speed=450\ninClip=17\nclipSize=17\ninReserve=0\ntype=4\nspread=2\n"
            "numProjectiles=1\nbulletGraphic=9\n");

  // Every key is present, so the load has nothing to report and stdout is left uncaptured.
  Weapon back;
  back.inReserve = 8;
  back.loadFromDefinitionFile("w.def");
  EXPECT_EQ(back.x, 100.0f);
  EXPECT_EQ(back.graphic, 35);
  EXPECT_EQ(back.range, 700);
  EXPECT_FLOAT_EQ(back.refreshTime, 0.35f);
  EXPECT_EQ(back.speed, 450.0f);
  EXPECT_EQ(back.inReserve, 8);  // 0 is not read back
  EXPECT_EQ(back.spread, 2);
  EXPECT_EQ(back.bulletGraphic, 9);
}

// A refresh time goes through the file as the nearest whole millisecond, so a file read and
// written again keeps every refreshMS: stored as float seconds, 502 ms is 0.50199997 s.
TEST_F(DefinitionFileTest, WeaponRefreshTimeKeepsItsMillisecondsThroughAFile) {
  // Every key present, so that nothing is reported; the pistol's file has refreshMS=350.
  Pistol().saveToDefinitionFile("w.def");
  const std::string pistol = readFile("w.def");
  // 14 is the length of "refreshMS=350\n": ten characters, three digits and a newline. The substr
  // call below cuts out exactly that line.
  const size_t at = pistol.find("refreshMS=350\n");
  ASSERT_NE(at, std::string::npos) << pistol;
  std::string drifted;
  int drifts = 0;
  // Each value from 1 to 2000 ms is spliced in, loaded, saved again and looked for unchanged in
  // the rewritten file.
  for (int ms = 1; ms <= 2000; ++ms) {
    const std::string line = "refreshMS=" + std::to_string(ms) + "\n";
    writeFile("w.def", pistol.substr(0, at) + line + pistol.substr(at + 14));
    Pistol w;
    w.loadFromDefinitionFile("w.def");
    w.saveToDefinitionFile("w.def");
    // Every drift is counted, but only the first six are named in the failure message.
    if (readFile("w.def").find(line) == std::string::npos && ++drifts <= 6)
      drifted += " " + std::to_string(ms);
  }
  EXPECT_EQ(drifts, 0) << "refreshMS written back otherwise for" << drifted << " ...";

  // A time between two milliseconds is written as the nearer one.
  const struct {
    float seconds;
    const char* written;
  } times[] = {{0.2504f, "refreshMS=250\n"}, {0.2506f, "refreshMS=251\n"},
               {0.0f, "refreshMS=0\n"},      {0.0004f, "refreshMS=0\n"},
               {1e9f, "refreshMS=2147483647\n"}};
  for (const auto& t : times) {
    Pistol w;
    w.refreshTime = t.seconds;
    w.saveToDefinitionFile("w.def");
    EXPECT_NE(readFile("w.def").find(t.written), std::string::npos)
        << t.seconds << " s:\n" << readFile("w.def");
  }
}

}  // namespace
