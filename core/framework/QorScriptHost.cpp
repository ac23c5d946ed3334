// QorScriptHost.cpp - the process's Lua interpreter, opened bare.
#include "QorScriptHost.h"

#include <cstdlib>
#include <lua.hpp>

#include "QorCoreTexts.h"
#include "QorShortcuts.h"

namespace {

constexpr unsigned kEngineMissingText = 14373;
// Scripts are small formulas and helpers: these bounds leave them ample room
// and stop a runaway one within a second.
constexpr std::size_t kMemoryLimit = 64u << 20;
constexpr int kHookSteps = 1000;
constexpr long kStepBudget = 20'000'000 / kHookSteps;

struct Engine {
  lua_State* state = nullptr;
  std::size_t used = 0;
  long stepsLeft = 0;
  bool stopped = false;
  bool warned = false;
};

Engine& engine()
{
  static Engine e;
  return e;
}

// Every allocation of the interpreter, counted against the cap.
void* allocate(void* data, void* block, std::size_t oldSize, std::size_t newSize)
{
  auto* e = static_cast<Engine*>(data);
  const std::size_t before = block ? oldSize : 0;
  if (newSize == 0) {
    std::free(block);
    e->used -= before;
    return nullptr;
  }
  if (newSize > before && e->used - before + newSize > kMemoryLimit)
    return nullptr;
  void* grown = std::realloc(block, newSize);
  if (grown)
    e->used = e->used - before + newSize;
  return grown;
}

void countSteps(lua_State* state, lua_Debug*)
{
  Engine& e = engine();
  if (--e.stepsLeft > 0)
    return;
  e.stopped = true;
  luaL_error(state, "the script ran too long and was stopped");
}

// Opens the interpreter with the pure libraries only; everything that
// reaches files, loads code or binary chunks, or prints is taken out.
bool open()
{
  Engine& e = engine();
  e.used = 0;
  lua_State* state = lua_newstate(allocate, &e);
  if (!state)
    return false;
  static const luaL_Reg kLibraries[] = {{LUA_GNAME, luaopen_base},
                                        {LUA_STRLIBNAME, luaopen_string},
                                        {LUA_TABLIBNAME, luaopen_table},
                                        {LUA_MATHLIBNAME, luaopen_math},
                                        {LUA_UTF8LIBNAME, luaopen_utf8}};
  for (const luaL_Reg& library : kLibraries) {
    luaL_requiref(state, library.name, library.func, 1);
    lua_pop(state, 1);
  }
  for (const char* name : {"dofile", "loadfile", "load", "print", "collectgarbage"}) {
    lua_pushnil(state);
    lua_setglobal(state, name);
  }
  lua_getglobal(state, LUA_STRLIBNAME);
  lua_pushnil(state);
  lua_setfield(state, -2, "dump");
  lua_pop(state, 1);
  lua_sethook(state, countSteps, LUA_MASKCOUNT, kHookSteps);
  e.state = state;
  return true;
}

void close()
{
  Engine& e = engine();
  if (e.state)
    lua_close(e.state);
  e.state = nullptr;
}

// The interpreter, opened on first use; the first failure to open warns once.
lua_State* stateOrWarn()
{
  Engine& e = engine();
  if (e.state || open())
    return e.state;
  if (!e.warned) {
    e.warned = true;
    qorShowWarning(qorCoreMessage(kEngineMissingText).c_str());
  }
  return nullptr;
}

// Calls the function on top of the stack with no arguments and one result,
// within the step budget.
HRESULT call(lua_State* state)
{
  Engine& e = engine();
  e.stepsLeft = kStepBudget;
  e.stopped = false;
  if (lua_pcall(state, 0, 1, 0) == LUA_OK)
    return S_OK;
  lua_pop(state, 1); // the error message
  return e.stopped ? QOR_E_SCRIPT_STOPPED : QOR_E_SCRIPT_RUNTIME;
}

HRESULT load(lua_State* state, const std::string& code, const char* name)
{
  // Text only: a precompiled chunk could break the interpreter's checks.
  if (luaL_loadbufferx(state, code.data(), code.size(), name, "t") == LUA_OK)
    return S_OK;
  lua_pop(state, 1);
  return QOR_E_SCRIPT_SYNTAX;
}

// Takes the value on top of the stack into `out`.
HRESULT takeResult(lua_State* state, VARIANT& out)
{
  CComVariant value;
  HRESULT hr = S_OK;
  switch (lua_type(state, -1)) {
  case LUA_TNIL:
    break;
  case LUA_TBOOLEAN:
    value = CComVariant(lua_toboolean(state, -1) != 0);
    break;
  case LUA_TNUMBER:
    if (lua_isinteger(state, -1) && lua_tointeger(state, -1) >= INT32_MIN &&
        lua_tointeger(state, -1) <= INT32_MAX)
      value = CComVariant(static_cast<std::int32_t>(lua_tointeger(state, -1)));
    else
      value = CComVariant(static_cast<double>(lua_tonumber(state, -1)));
    break;
  case LUA_TSTRING: {
    std::size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    CComBSTR wide = CComBSTR::fromUtf8(std::string_view(text, length));
    if (!wide.m_str && length)
      hr = DISP_E_TYPEMISMATCH;
    value.vt = VT_BSTR;
    value.bstrVal = wide.m_str ? wide.Detach() : SysAllocStringLen(u"", 0);
    break;
  }
  default:
    hr = DISP_E_TYPEMISMATCH;
  }
  lua_pop(state, 1);
  if (FAILED(hr))
    return hr;
  return value.Detach(&out);
}

HRESULT addCode(const std::string& code)
{
  if (code.empty())
    return E_FAIL;
  lua_State* state = stateOrWarn();
  if (!state)
    return E_FAIL;
  if (HRESULT hr = load(state, code, "=code"); FAILED(hr))
    return hr;
  const HRESULT hr = call(state);
  if (SUCCEEDED(hr))
    lua_pop(state, 1);
  return hr;
}

HRESULT runProcedure(const std::string& procedure, VARIANT& result)
{
  if (procedure.empty())
    return E_FAIL;
  lua_State* state = stateOrWarn();
  if (!state)
    return E_FAIL;
  if (lua_getglobal(state, procedure.c_str()) != LUA_TFUNCTION) {
    lua_pop(state, 1);
    return DISP_E_UNKNOWNNAME;
  }
  if (HRESULT hr = call(state); FAILED(hr))
    return hr;
  return takeResult(state, result);
}

} // namespace

HRESULT qorScriptEvaluate(const std::string& expression, VARIANT& result)
{
  kyComCheck(VariantClear(&result));
  if (expression.empty())
    return E_FAIL;
  lua_State* state = stateOrWarn();
  if (!state)
    return E_FAIL;
  if (HRESULT hr = load(state, "return " + expression, "=expression"); FAILED(hr))
    return hr;
  if (HRESULT hr = call(state); FAILED(hr))
    return hr;
  return takeResult(state, result);
}

HRESULT qorScriptRunCode(const std::string& code, const std::string& procedure, VARIANT& result)
{
  kyComCheck(VariantClear(&result));
  if (code.empty() || procedure.empty())
    return E_FAIL;
  QorScriptHost host;
  if (HRESULT hr = host.reset(); FAILED(hr))
    return hr;
  if (HRESULT hr = addCode(code); FAILED(hr))
    return hr;
  return runProcedure(procedure, result);
}

void qorScriptShutdown()
{
  close();
}

void QorScriptHost::addCode(const std::string& code)
{
  ::addCode(code);
}

CComVariant QorScriptHost::evaluate(const std::string& expression)
{
  CComVariant value;
  qorScriptEvaluate(expression, value);
  return value;
}

HRESULT QorScriptHost::reset()
{
  close();
  return stateOrWarn() ? S_OK : E_FAIL;
}

CComVariant QorScriptHost::run(const std::string& procedure)
{
  CComVariant value;
  runProcedure(procedure, value);
  return value;
}
