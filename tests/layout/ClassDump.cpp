// The classes whose tables of virtual operations are checked, compiled with the compiler's
// class dump on so that VirtualTableTest can read the layout the compiler chose.
//
// Including the headers is enough: the dump lists every class complete in the unit, and the
// containers are instantiated by the script engine's own headers with the element types the
// engine uses.
#include "bindings/CinemaScene.h"
#include "engine/CGame.h"
#include "engine/ConfLoader.h"
#include "engine/NolFile.h"
#include "game/Editor.h"
#include "game/ScrollingText.h"
#include "resources/NolBitmapFont.h"
#include "resources/SoundEffectManager.h"
#include "resources/SpriteManager.h"
#include "script/Compiler.h"
#include "script/IO.h"
#include "script/Lexer.h"
#include "script/ScriptManager.h"
#include "script/State.h"
#include "script/Value.h"
#include "world/AIActor.h"
#include "world/Cryobin.h"
#include "world/Map.h"
#include "world/StaticEntity.h"
#include "world/Weapon.h"
