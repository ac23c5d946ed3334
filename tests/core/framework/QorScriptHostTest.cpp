// QorScriptHostTest.cpp - expressions, procedures, and what scripts may not do.
#include <gtest/gtest.h>

#include <filesystem>

#include "QorScriptHost.h"

namespace {

TEST(QorScriptHost, EvaluatesExpressions)
{
  CComVariant result(5);
  EXPECT_EQ(qorScriptEvaluate("1+2", result), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 3);
  struct Case {
    const char* expression;
    VARTYPE type;
  };
  for (const Case& c : {Case{"7/2", VT_R8}, Case{"2^40", VT_R8}, Case{"1 << 40", VT_R8},
                        Case{"'wall'", VT_BSTR}, Case{"1 < 2", VT_BOOL}, Case{"nil", VT_EMPTY}}) {
    EXPECT_EQ(qorScriptEvaluate(c.expression, result), S_OK) << c.expression;
    EXPECT_EQ(result.vt, c.type) << c.expression;
  }
  EXPECT_EQ(qorScriptEvaluate("'Stra\xC3\x9F"
                              "e'",
                              result),
            S_OK);
  EXPECT_EQ(kyBstrView(result.bstrVal), u"Stra\u00DFe");
  // Failures leave the result cleared.
  EXPECT_EQ(qorScriptEvaluate("", result), E_FAIL);
  EXPECT_EQ(result.vt, VT_EMPTY);
  EXPECT_EQ(qorScriptEvaluate("1 +", result), QOR_E_SCRIPT_SYNTAX);
  EXPECT_EQ(qorScriptEvaluate("{}", result), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(qorScriptEvaluate("error('no')", result), QOR_E_SCRIPT_RUNTIME);
  EXPECT_EQ(result.vt, VT_EMPTY);
  EXPECT_EQ(QorScriptHost().evaluate("6*7").lVal, 42);
}

TEST(QorScriptHost, RunsProceduresOfAddedCode)
{
  CComVariant result;
  EXPECT_EQ(qorScriptRunCode("function area() return 3 * 4 end", "area", result), S_OK);
  EXPECT_EQ(result.lVal, 12);
  // The reset before the code drops what earlier code defined.
  EXPECT_EQ(qorScriptRunCode("function other() return 1 end", "area", result), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(qorScriptRunCode("function (", "area", result), QOR_E_SCRIPT_SYNTAX);
  EXPECT_EQ(qorScriptRunCode("", "area", result), E_FAIL);
  QorScriptHost host;
  EXPECT_EQ(host.reset(), S_OK);
  host.addCode("count = 0 function next() count = count + 1 return count end");
  EXPECT_EQ(host.run("next").lVal, 1);
  EXPECT_EQ(host.run("next").lVal, 2);
  EXPECT_EQ(host.run("missing").vt, VT_EMPTY);
  // Shutting down forgets everything; the next request starts afresh.
  qorScriptShutdown();
  EXPECT_EQ(host.run("next").vt, VT_EMPTY);
  EXPECT_EQ(host.evaluate("1+1").lVal, 2);
}

TEST(QorScriptHost, ScriptsReachNoFilesProcessesOrCode)
{
  const auto file = std::filesystem::temp_directory_path() / "qor-script-host-test.txt";
  std::filesystem::remove(file);
  CComVariant result;
  for (const std::string& escape :
       {"io.open('" + file.string() + "', 'w')", std::string("os.execute('true')"),
        std::string("require('io')"), std::string("dofile('/etc/passwd')"),
        std::string("loadfile('/etc/passwd')"), std::string("load('return 1')"),
        std::string("string.dump(function() end)"),
        std::string("package.loadlib('libc.so.6', 'system')")}) {
    EXPECT_EQ(qorScriptEvaluate(escape, result), QOR_E_SCRIPT_RUNTIME) << escape;
  }
  EXPECT_FALSE(std::filesystem::exists(file));
  // A precompiled chunk is refused before it runs.
  EXPECT_EQ(qorScriptEvaluate("\x1bLua", result), QOR_E_SCRIPT_SYNTAX);
}

TEST(QorScriptHost, EndlessAndGreedyScriptsAreStopped)
{
  CComVariant result;
  EXPECT_EQ(qorScriptRunCode("function spin() while true do end end", "spin", result),
            QOR_E_SCRIPT_STOPPED);
  EXPECT_EQ(qorScriptRunCode("function deep() return deep() + 1 end", "deep", result),
            QOR_E_SCRIPT_RUNTIME);
  EXPECT_EQ(qorScriptEvaluate("#string.rep('x', 1 << 30)", result), QOR_E_SCRIPT_RUNTIME);
  // The interpreter stays usable afterwards.
  EXPECT_EQ(qorScriptEvaluate("1+2", result), S_OK);
  EXPECT_EQ(result.lVal, 3);
}

} // namespace
