// Tables of virtual operations: each class whose operations have a fixed slot order, and each
// class that must have no table at all, checked against the layout the compiler chose. The
// layout comes from the compiler's class dump of ClassDump.cpp, written when this program is
// built.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What a class dump tells of the classes of one unit.
struct ClassDump {
  std::set<std::string> classes;                           // every class laid out
  std::map<std::string, std::vector<std::string>> tables;  // a class's table, slots only
};

// The text of a table entry without the cast the dump puts before every function.
std::string entryText(const std::string& line) {
  static const std::string kCast = "(int (*)(...))";
  std::istringstream in(line);
  std::string offset;
  in >> offset >> std::ws;
  std::string text;
  std::getline(in, text);
  return text.compare(0, kCast.size(), kCast) == 0 ? text.substr(kCast.size()) : text;
}

// Reads "Class X" lines and "Vtable for X" blocks ("Vtable for X", a line ending in "N entries",
// then one "offset entry" line per entry). The two entries before the first slot (the offset
// to the top and the type information) are dropped.
ClassDump readDump(std::istream& in) {
  static const std::string kClass = "Class ", kTable = "Vtable for ";
  ClassDump dump;
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, kClass.size(), kClass) == 0) {
      dump.classes.insert(line.substr(kClass.size()));
    } else if (line.compare(0, kTable.size(), kTable) == 0) {
      std::vector<std::string>& slots = dump.tables[line.substr(kTable.size())];
      std::string header;
      std::getline(in, header);
      const size_t colon = header.rfind(": ");
      const int entries = colon == std::string::npos ? 0 : std::stoi(header.substr(colon + 2));
      for (int i = 0; i < entries && std::getline(in, line); ++i)
        if (i >= 2) slots.push_back(entryText(line));
    }
  }
  return dump;
}

// One class and its slots in order, as the dump names them. A destructor takes two slots (the
// complete and the deleting destructor) and is written once here: "X::~X", or "0" in an
// abstract class, whose table leaves its destructor slots empty. A pure operation is
// "__cxa_pure_virtual".
struct TableCase {
  const char* label;
  const char* name;
  std::vector<std::string> slots;
};

// Test names and failure messages show the class, not the bytes of the case.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

bool isDestructor(const std::string& slot) {
  return slot == "0" || slot.find("::~") != std::string::npos;
}

std::vector<std::string> expandDestructors(const std::vector<std::string>& slots) {
  std::vector<std::string> out;
  for (const std::string& s : slots) {
    out.push_back(s);
    if (isDestructor(s)) out.push_back(s);
  }
  return out;
}

std::string joined(const std::vector<std::string>& slots) {
  std::string out;
  for (const std::string& s : slots) out += (out.empty() ? "" : ", ") + s;
  return "[" + out + "]";
}

// "" when the dump lays the class out with exactly these slots; otherwise what differs.
std::string tableMismatch(const ClassDump& dump, const TableCase& c) {
  if (!dump.classes.count(c.name)) return std::string("the dump holds no class ") + c.name;
  auto table = dump.tables.find(c.name);
  if (table == dump.tables.end()) return std::string(c.name) + " has no virtual operations";
  const std::vector<std::string> expected = expandDestructors(c.slots);
  if (table->second == expected) return "";
  return std::string(c.name) + ": expected " + joined(expected) + ", the compiler laid out " +
         joined(table->second);
}

// "" when the dump holds the class and gives it no table of virtual operations.
std::string plainMismatch(const ClassDump& dump, const std::string& name) {
  if (!dump.classes.count(name)) return "the dump holds no class " + name;
  auto table = dump.tables.find(name);
  if (table == dump.tables.end()) return "";
  return name + " has virtual operations " + joined(table->second);
}

const ClassDump& gameDump() {
  static const ClassDump dump = [] {
    std::ifstream in(CRYO_CLASS_DUMP);
    return readDump(in);
  }();
  return dump;
}

// The classes with virtual operations, slots in order. The actor family's own operations come
// first and the destructor after them; what AIActor and CopActor add follows.
const TableCase TABLE_CASES[] = {
    {"Actor", "Actor",
     {"Actor::getNewX", "Actor::getNewY", "Actor::load", "Actor::save", "Actor::isCop",
      "Actor::~Actor"}},
    {"Corpse", "Corpse",
     {"Corpse::getNewX", "Corpse::getNewY", "Actor::load", "Actor::save", "Actor::isCop",
      "Corpse::~Corpse"}},
    {"AIActor", "AIActor",
     {"AIActor::getNewX", "AIActor::getNewY", "AIActor::load", "Actor::save", "Actor::isCop",
      "AIActor::~AIActor", "AIActor::walkTo", "AIActor::alertHostile", "AIActor::becomeAngry",
      "AIActor::update", "AIActor::canShootAt", "AIActor::reachedDestination",
      "AIActor::getState", "AIActor::distanceToTarget", "AIActor::getMood",
      "AIActor::changeMood", "AIActor::readyToChangeDirection", "AIActor::headToRandomLocation",
      "AIActor::getDialogue", "AIActor::hasScript", "AIActor::save"}},
    {"CopActor", "CopActor",
     {"AIActor::getNewX", "AIActor::getNewY", "AIActor::load", "Actor::save", "CopActor::isCop",
      "CopActor::~CopActor", "AIActor::walkTo", "CopActor::alertHostile",
      "CopActor::becomeAngry", "CopActor::update", "AIActor::canShootAt",
      "AIActor::reachedDestination", "AIActor::getState", "AIActor::distanceToTarget",
      "AIActor::getMood", "AIActor::changeMood", "AIActor::readyToChangeDirection",
      "AIActor::headToRandomLocation", "AIActor::getDialogue", "AIActor::hasScript",
      "AIActor::save", "CopActor::canSeeHostile", "CopActor::fireAt", "CopActor::cacheMap",
      "CopActor::setSurvivalMode"}},
    {"Cryobin", "Cryobin",
     {"Cryobin::freeze", "Cryobin::numFrozen", "Cryobin::getX", "Cryobin::getY",
      "Cryobin::setX", "Cryobin::setY", "Cryobin::getFrame", "Cryobin::update",
      "Cryobin::getRotation", "Cryobin::setRotation", "Cryobin::getSquaredDistance",
      "Cryobin::collides", "Cryobin::~Cryobin"}},
    {"ScrollingText", "ScrollingText",
     {"ScrollingText::displayLoop", "ScrollingText::~ScrollingText"}},
    // The script engine's adapters: the destructor first, then the one operation.
    {"Inputter", "VeskScript::Inputter", {"0", "__cxa_pure_virtual"}},
    {"Outputter", "VeskScript::Outputter", {"0", "__cxa_pure_virtual"}},
    {"MyInputter", "MyInputter", {"MyInputter::~MyInputter", "MyInputter::ReadChar"}},
    {"MyOutputter", "MyOutputter", {"MyOutputter::~MyOutputter", "MyOutputter::Write"}},
    // Classes deleted through base pointers: a virtual destructor and nothing else.
    {"Weapon", "Weapon", {"Weapon::~Weapon"}},
    {"Pistol", "Pistol", {"Pistol::~Pistol"}},
    {"Revolver", "Revolver", {"Revolver::~Revolver"}},
    {"Shotgun", "Shotgun", {"Shotgun::~Shotgun"}},
    {"SubMachineGun", "SubMachineGun", {"SubMachineGun::~SubMachineGun"}},
    {"MicroAR", "MicroAR", {"MicroAR::~MicroAR"}},
    {"Nailgun", "Nailgun", {"Nailgun::~Nailgun"}},
    {"DrugPill", "DrugPill", {"DrugPill::~DrugPill"}},
    {"HealthPill", "HealthPill", {"HealthPill::~HealthPill"}},
    {"Value", "VeskScript::Value", {"VeskScript::Value::~Value"}},
    {"State", "VeskScript::State", {"VeskScript::State::~State"}},
    {"Keyword", "VeskScript::Keyword", {"VeskScript::Keyword::~Keyword"}},
    {"Lexer", "VeskScript::Lexer", {"VeskScript::Lexer::~Lexer"}},
    {"Parser", "VeskScript::Parser", {"VeskScript::Parser::~Parser"}},
    {"FunctionVector", "VeskScript::Vector<VeskScript::Function, 25>",
     {"VeskScript::Vector<VeskScript::Function, 25>::~Vector"}},
    {"ValueVector25", "VeskScript::Vector<VeskScript::Value, 25>",
     {"VeskScript::Vector<VeskScript::Value, 25>::~Vector"}},
    {"ValueVector50", "VeskScript::Vector<VeskScript::Value, 50>",
     {"VeskScript::Vector<VeskScript::Value, 50>::~Vector"}},
    {"OpcodeVector", "VeskScript::Vector<VeskScript::Opcode, 50>",
     {"VeskScript::Vector<VeskScript::Opcode, 50>::~Vector"}},
    {"LabelVector", "VeskScript::Vector<unsigned int, 25>",
     {"VeskScript::Vector<unsigned int, 25>::~Vector"}},
    {"KeywordVector", "VeskScript::Vector<VeskScript::Keyword, 10>",
     {"VeskScript::Vector<VeskScript::Keyword, 10>::~Vector"}},
    {"IdentifierVector", "VeskScript::Vector<VeskScript::Identifier, 50>",
     {"VeskScript::Vector<VeskScript::Identifier, 50>::~Vector"}},
    {"CallStack", "VeskScript::Stack<unsigned int>",
     {"VeskScript::Stack<unsigned int>::~Stack"}},
    {"ValueStack", "VeskScript::Stack<VeskScript::Value>",
     {"VeskScript::Stack<VeskScript::Value>::~Stack"}},
    {"LabelStack", "VeskScript::Stack<int>", {"VeskScript::Stack<int>::~Stack"}},
    {"FrameStack", "VeskScript::LLStack<VeskScript::Vector<VeskScript::Value, 25> >",
     {"VeskScript::LLStack<VeskScript::Vector<VeskScript::Value, 25> >::~LLStack"}},
};

// The classes that have no virtual operation at all.
const char* const PLAIN_CLASSES[] = {
    "CGame",       "SpriteManager", "NolBitmapFont", "SoundEffectManager",
    "NolFileRead", "NolFileWrite",  "ConfLoader",    "Map",
    "StaticEntity", "Editor",       "ScriptManager", "CinemaScene",
    "VeskScript::Identifier",
};

class SlotOrder : public ::testing::TestWithParam<TableCase> {};

TEST_P(SlotOrder, IsTheDeclaredOne) {
  EXPECT_EQ(tableMismatch(gameDump(), GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(VirtualTables, SlotOrder, ::testing::ValuesIn(TABLE_CASES),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(VirtualTables, PlainClassesHaveNone) {
  for (const char* name : PLAIN_CLASSES) EXPECT_EQ(plainMismatch(gameDump(), name), "");
}

// The check itself, on small dumps written here: it must tell a class whose destructor comes
// first, a class missing from the dump and a plain class that gained a table.
TEST(VirtualTables, TheCheckTellsEveryDeparture) {
  const std::string destructorFirst =
      "Vtable for Actor\n"
      "Actor::_ZTV5Actor: 5 entries\n"
      "0     (int (*)(...))0\n"
      "8     (int (*)(...))(& _ZTI5Actor)\n"
      "16    (int (*)(...))Actor::~Actor\n"
      "24    (int (*)(...))Actor::~Actor\n"
      "32    (int (*)(...))Actor::isCop\n"
      "\n"
      "Class Actor\n"
      "   size=8 align=8\n";
  std::istringstream in(destructorFirst);
  const ClassDump dump = readDump(in);
  EXPECT_EQ(dump.tables.at("Actor"),
            (std::vector<std::string>{"Actor::~Actor", "Actor::~Actor", "Actor::isCop"}));

  const TableCase wanted = {"Actor", "Actor", {"Actor::isCop", "Actor::~Actor"}};
  EXPECT_EQ(tableMismatch(dump, wanted),
            "Actor: expected [Actor::isCop, Actor::~Actor, Actor::~Actor], the compiler laid "
            "out [Actor::~Actor, Actor::~Actor, Actor::isCop]");
  const TableCase missing = {"Corpse", "Corpse", {"Corpse::~Corpse"}};
  EXPECT_EQ(tableMismatch(dump, missing), "the dump holds no class Corpse");
  EXPECT_EQ(plainMismatch(dump, "Actor"),
            "Actor has virtual operations [Actor::~Actor, Actor::~Actor, Actor::isCop]");
  EXPECT_EQ(plainMismatch(dump, "Map"), "the dump holds no class Map");

  const TableCase asDumped = {"Actor", "Actor", {"Actor::~Actor", "Actor::isCop"}};
  EXPECT_EQ(tableMismatch(dump, asDumped), "");
}

// The dump this program reads is the one its build wrote, and it is not empty.
TEST(VirtualTables, TheGameDumpIsRead) {
  EXPECT_GT(gameDump().classes.size(), 50u) << CRYO_CLASS_DUMP;
}

}  // namespace
