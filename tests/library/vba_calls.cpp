// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The DLL as a VBA host calls it: the Declare statements of InverseInvolute.bas, read from the
// module itself for this program's architecture (VBA 7, and on x86 VBA 6 too), each resolved
// with LoadLibrary and GetProcAddress under its Alias and called with the argument list the
// Declare gives it, stdcall on x86, as VBA builds it; on x86 the callee must remove exactly its
// arguments (VBA's "Bad DLL calling convention" otherwise) and must work on a stack aligned to
// 4 bytes only. The C functions of the header are called too. Every answer must equal the Linux
// library's, bit for bit, as library_answers wrote them.
//
// Usage: vba_calls BAS_FILE DLL_FILE ANSWERS_FILE
#include <windows.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "inverse_involute.h"

namespace {

constexpr bool kIs64Bit = sizeof(void*) == 8;
constexpr int kShownFailures = 20;

// ---- The module's Declare statements -------------------------------------------------------

enum class Type { kDouble, kLong, kLongPtr };

struct Parameter {
  bool by_ref = false;
  Type type = Type::kLong;
};

struct Declared {
  std::string name;  // the name VBA code calls
  std::string lib;
  std::string alias;  // the exported name; the VBA name when the Declare has no Alias
  std::vector<Parameter> parameters;
  std::optional<Type> returns;  // none for a Sub
  bool ptr_safe = false;
};

std::string Lower(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<Type> TypeNamed(const std::string& name) {
  const std::string lower = Lower(name);
  if (lower == "double") {
    return Type::kDouble;
  }
  if (lower == "long") {
    return Type::kLong;
  }
  if (lower == "longptr") {
    return Type::kLongPtr;
  }
  return std::nullopt;
}

// The logical lines of the module: continuations ("space underscore" at a line's end) joined,
// comments left out.
std::vector<std::string> LogicalLines(std::istream& in) {
  std::vector<std::string> lines;
  std::string line;
  std::string joined;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '"') {
        quoted = !quoted;
      } else if (line[i] == '\'' && !quoted) {
        line.erase(i);
        break;
      }
    }
    line = Trim(line);
    if (line.ends_with(" _")) {
      joined += line.substr(0, line.size() - 1);
      continue;
    }
    lines.push_back(joined + line);
    joined.clear();
  }
  return lines;
}

// What one pass of the compiler sees with the given constants: the module's #If blocks
// evaluated, each condition a constant or Not and a constant.
struct Conditions {
  bool vba7 = true;
  bool win64 = kIs64Bit;
};

std::optional<bool> Evaluate(std::string condition, const Conditions& constants,
                             std::string& error) {
  condition = Trim(condition);
  bool negate = false;
  if (Lower(condition).starts_with("not ")) {
    negate = true;
    condition = Trim(condition.substr(4));
  }
  const std::string name = Lower(condition);
  bool value = false;
  if (name == "vba7") {
    value = constants.vba7;
  } else if (name == "win64") {
    value = constants.win64;
  } else if (name == "win32") {
    value = true;
  } else if (name == "vba6") {
    value = true;
  } else if (name == "mac") {
    value = false;
  } else {
    error = "an #If on an unknown constant: " + condition;
    return std::nullopt;
  }
  return value != negate;
}

// One pass's Declares, and the DLL_NAME the module loads by its full path before calling them.
struct Declarations {
  std::vector<Declared> functions;
  std::string dll_name;
};

std::optional<Declarations> ReadDeclares(const std::vector<std::string>& lines,
                                         const Conditions& constants, std::string& error) {
  static const std::regex kIf(R"(^#If (.+) Then$)", std::regex::icase);
  static const std::regex kElseIf(R"(^#ElseIf (.+) Then$)", std::regex::icase);
  static const std::regex kDeclare(
      R"re(^(?:(?:Private|Public) )?Declare (PtrSafe )?(Function|Sub) (\w+) Lib "([^"]+)"(?: Alias "([^"]+)")? ?\((.*)\)(?: As (\w+))?$)re",
      std::regex::icase);
  static const std::regex kParameter(R"(^(?:(ByVal|ByRef) )?(\w+) As (\w+)$)", std::regex::icase);
  static const std::regex kDllName(R"re(^Private Const DLL_NAME As String = "([^"]+)"$)re",
                                   std::regex::icase);
  struct Block {
    bool active;  // this branch is compiled
    bool taken;   // a branch of this block was
  };
  std::vector<Block> blocks;
  Declarations declared;
  const auto active = [&] {
    for (const Block& block : blocks) {
      if (!block.active) {
        return false;
      }
    }
    return true;
  };
  for (const std::string& line : lines) {
    std::smatch match;
    if (std::regex_match(line, match, kIf)) {
      const auto value = Evaluate(match[1], constants, error);
      if (!value) {
        return std::nullopt;
      }
      blocks.push_back({*value, *value});
    } else if (std::regex_match(line, match, kElseIf)) {
      const auto value = Evaluate(match[1], constants, error);
      if (blocks.empty() || !value) {
        error = blocks.empty() ? "#ElseIf without #If" : error;
        return std::nullopt;
      }
      blocks.back().active = !blocks.back().taken && *value;
      blocks.back().taken = blocks.back().taken || *value;
    } else if (Lower(line) == "#else") {
      if (blocks.empty()) {
        error = "#Else without #If";
        return std::nullopt;
      }
      blocks.back().active = !blocks.back().taken;
      blocks.back().taken = true;
    } else if (Lower(line) == "#end if") {
      if (blocks.empty()) {
        error = "#End If without #If";
        return std::nullopt;
      }
      blocks.pop_back();
    } else if (active() && std::regex_match(line, match, kDllName)) {
      declared.dll_name = match[1];
    } else if (active() && std::regex_search(line, std::regex(R"(\bDeclare\b)"))) {
      if (!std::regex_match(line, match, kDeclare)) {
        error = "a Declare this test cannot read: " + line;
        return std::nullopt;
      }
      Declared d;
      d.ptr_safe = match[1].matched;
      d.name = match[3];
      d.lib = match[4];
      d.alias = match[5].matched ? std::string(match[5]) : d.name;
      if (Lower(match[2]) == "function") {
        d.returns = TypeNamed(match[7]);
        if (!d.returns) {
          error = d.name + " returns a type this test does not know: " + std::string(match[7]);
          return std::nullopt;
        }
      }
      std::stringstream list(match[6]);
      std::string item;
      while (std::getline(list, item, ',')) {
        std::smatch parameter;
        const std::string text = Trim(item);
        if (!std::regex_match(text, parameter, kParameter) || !TypeNamed(parameter[3])) {
          error = d.name + ": a parameter this test does not know: " + text;
          return std::nullopt;
        }
        // VBA passes by reference unless told ByVal.
        d.parameters.push_back(
            {.by_ref = Lower(parameter[1]) != "byval", .type = *TypeNamed(parameter[3])});
      }
      declared.functions.push_back(d);
    }
  }
  if (!blocks.empty()) {
    error = "an #If without its #End If";
    return std::nullopt;
  }
  return declared;
}

// ---- Calling a function as VBA does ---------------------------------------------------------

struct Argument {
  Type type;
  bool by_ref;
  std::uint64_t bits;  // a Double's bits, a Long, or a pointer
};

struct Result {
  double real = 0;
  std::int64_t integer = 0;
  std::uint32_t popped = 0;  // x86: the bytes the callee removed from the stack
};

#if defined(_WIN64)
// The x64 convention passes a Double in an XMM register and anything else in an integer one (the
// first four; the rest on the stack): the call is made with the C types the Declare's list gives.
constexpr std::size_t kMostArguments = 4;

template <typename R, typename... Passed>
R CallWith(FARPROC function, const std::vector<Argument>& arguments, Passed... passed) {
  constexpr std::size_t kAt = sizeof...(Passed);
  if constexpr (kAt < kMostArguments) {
    if (kAt < arguments.size()) {
      const Argument& a = arguments[kAt];
      if (a.type == Type::kDouble && !a.by_ref) {
        return CallWith<R>(function, arguments, passed..., std::bit_cast<double>(a.bits));
      }
      return CallWith<R>(function, arguments, passed..., static_cast<std::int64_t>(a.bits));
    }
  }
  return reinterpret_cast<R (*)(Passed...)>(reinterpret_cast<void*>(function))(passed...);
}

Result Call(FARPROC function, const std::vector<Argument>& arguments, bool returns_real) {
  Result result;
  if (arguments.size() > kMostArguments) {
    std::cout << "FAIL: a Declare with more than " << kMostArguments << " arguments\n";
    std::exit(1);
  }
  if (returns_real) {
    result.real = CallWith<double>(function, arguments);
  } else {
    result.integer = CallWith<std::int64_t>(function, arguments);
  }
  return result;
}
#else
// Pushes `words` stack words (words[0] at the lowest address, as stdcall's first argument) with
// the stack `misalign` bytes below a 16-byte boundary once they are pushed, calls, and records
// the integer and (when asked) the floating-point result, and how many bytes the callee popped.
extern "C" void InvokeStdcall(void* function, const std::uint32_t* words, std::uint32_t count,
                              std::uint32_t misalign, Result* result, std::uint32_t returns_real);
asm(R"(
  .text
  .globl _InvokeStdcall
_InvokeStdcall:
  pushl %ebp
  movl %esp, %ebp
  pushl %ebx
  pushl %esi
  pushl %edi
  movl 16(%ebp), %ecx
  leal (,%ecx,4), %eax
  movl %esp, %edx
  subl $256, %edx
  andl $-16, %edx
  subl 20(%ebp), %edx
  addl %eax, %edx
  movl %edx, %esp
  movl 12(%ebp), %esi
1:
  testl %ecx, %ecx
  jz 2f
  decl %ecx
  pushl (%esi,%ecx,4)
  jmp 1b
2:
  movl %esp, %edi
  call *8(%ebp)
  movl 24(%ebp), %esi
  movl %eax, 8(%esi)
  movl %edx, 12(%esi)
  movl %esp, %ecx
  subl %edi, %ecx
  movl %ecx, 16(%esi)
  cmpl $0, 28(%ebp)
  je 3f
  fstpl (%esi)
3:
  leal -12(%ebp), %esp
  popl %edi
  popl %esi
  popl %ebx
  popl %ebp
  ret
)");

std::uint32_t g_misalign = 0;

Result Call(FARPROC function, const std::vector<Argument>& arguments, bool returns_real) {
  std::vector<std::uint32_t> words;
  for (const Argument& a : arguments) {
    words.push_back(static_cast<std::uint32_t>(a.bits));
    if (a.type == Type::kDouble && !a.by_ref) {
      words.push_back(static_cast<std::uint32_t>(a.bits >> 32));
    }
  }
  Result result;
  // Every alignment a caller may leave: VBA promises 4 bytes only.
  g_misalign = (g_misalign + 4) % 16;
  InvokeStdcall(reinterpret_cast<void*>(function), words.data(),
                static_cast<std::uint32_t>(words.size()), g_misalign, &result, returns_real);
  return result;
}
#endif

// ---- The answers ------------------------------------------------------------------------

std::string Hex(std::uint64_t bits) {
  char text[17];
  std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(bits));
  return text;
}

std::uint64_t BitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

double FromHex(const std::string& text) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(text, nullptr, 16)));
}

std::string FromHexBytes(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

std::wstring Utf16(const std::string& utf8) {
  if (utf8.empty()) {
    return {};
  }
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

class Check {
 public:
  void Expect(bool ok, const std::string& what) {
    ++checks_;
    if (!ok) {
      if (failures_ < kShownFailures) {
        std::cout << "FAIL: " << what << "\n";
      }
      ++failures_;
    }
  }
  [[nodiscard]] int failures() const { return failures_; }
  [[nodiscard]] long checks() const { return checks_; }

 private:
  long checks_ = 0;
  int failures_ = 0;
};

// One pass over the answers with the module's Declares for one set of constants.
class Module {
 public:
  Module(HMODULE dll, std::string dll_name, std::vector<Declared> declared, std::string pass,
         Check& check)
      : dll_(dll), dll_name_(std::move(dll_name)), pass_(std::move(pass)), check_(check) {
    for (Declared& d : declared) {
      if (Lower(d.lib) != Lower(dll_name_)) {
        // Windows' own functions that the module uses: they must exist under those names.
        const HMODULE system = LoadLibraryA(d.lib.c_str());
        check_.Expect(system != nullptr && GetProcAddress(system, d.alias.c_str()) != nullptr,
                      pass_ + ": " + d.lib + " has no " + d.alias);
        continue;
      }
      check_.Expect(!kIs64Bit || d.ptr_safe, pass_ + ": " + d.name + " is not PtrSafe");
      const FARPROC function = GetProcAddress(dll_, d.alias.c_str());
      check_.Expect(function != nullptr, pass_ + ": the DLL exports no " + d.alias);
      if (function != nullptr) {
        functions_[d.alias] = {d, function};
      }
    }
  }

  // The functions of the module that this pass never called.
  [[nodiscard]] std::vector<std::string> Unused() const {
    std::vector<std::string> unused;
    for (const auto& [alias, entry] : functions_) {
      if (!used_.contains(alias)) {
        unused.push_back(entry.declared.name + " (" + alias + ")");
      }
    }
    return unused;
  }

  // Calls ALIAS with a Double, a text and a status where its Declare puts them; nullopt when the
  // module declares no such function.
  std::optional<std::pair<double, std::int32_t>> Call(const std::string& alias, double number,
                                                      const std::wstring& text) {
    const auto found = functions_.find(alias);
    if (found == functions_.end()) {
      return std::nullopt;
    }
    used_.insert(alias);
    const Declared& d = found->second.declared;
    std::int32_t status = -1;
    double by_ref_number = number;
    // ByRef: the status (a Long) or a Double; ByVal Double: the number; the first ByVal
    // integer is the text's StrPtr, the next its Len. A Long carries 32 bits, as VBA passes it.
    std::vector<Argument> arguments;
    int integers = 0;
    for (const Parameter& p : d.parameters) {
      Argument a{.type = p.type, .by_ref = p.by_ref, .bits = 0};
      if (p.by_ref) {
        a.bits = p.type == Type::kDouble ? reinterpret_cast<std::uintptr_t>(&by_ref_number)
                                         : reinterpret_cast<std::uintptr_t>(&status);
      } else if (p.type == Type::kDouble) {
        a.bits = BitsOf(number);
      } else if (integers++ == 0) {
        check_.Expect(!kIs64Bit || p.type == Type::kLongPtr,
                      pass_ + ": " + d.name + " takes a pointer in a Long");
        a.bits = reinterpret_cast<std::uintptr_t>(text.c_str());
      } else {
        a.bits = text.size();
      }
      if (!p.by_ref && p.type == Type::kLong) {
        a.bits = static_cast<std::uint32_t>(a.bits);
      }
      arguments.push_back(a);
    }
    const bool real = d.returns == Type::kDouble;
    const Result result = ::Call(found->second.function, arguments, real);
#if !defined(_WIN64)
    std::uint32_t bytes = 0;
    for (const Parameter& p : d.parameters) {
      bytes += p.type == Type::kDouble && !p.by_ref ? 8 : 4;
    }
    check_.Expect(result.popped == bytes, pass_ + ": " + d.name + " removed " +
                                              std::to_string(result.popped) +
                                              " bytes of arguments, not " + std::to_string(bytes));
#endif
    return std::pair{real ? result.real : static_cast<double>(result.integer), status};
  }

  const std::string& pass() const { return pass_; }

 private:
  struct Entry {
    Declared declared;
    FARPROC function;
  };
  HMODULE dll_;
  std::string dll_name_;
  std::string pass_;
  Check& check_;
  std::map<std::string, Entry> functions_;
  std::set<std::string> used_;
};

std::string Describe(const std::pair<double, std::int32_t>& got) {
  return Hex(BitsOf(got.first)) + " status " + std::to_string(got.second);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: vba_calls BAS_FILE DLL_FILE ANSWERS_FILE\n";
    return 2;
  }
  std::ifstream bas(argv[1], std::ios::binary);
  const std::vector<std::string> lines = LogicalLines(bas);
  const std::string dll_path = argv[2];
  const std::string dll_name = dll_path.substr(dll_path.find_last_of("\\/") + 1);
  const HMODULE dll = LoadLibraryW(Utf16(dll_path).c_str());
  if (dll == nullptr) {
    std::cout << "FAIL: LoadLibrary(" << dll_path << ") failed: " << GetLastError() << "\n";
    return 1;
  }
  Check check;
  std::vector<std::pair<std::string, Conditions>> passes = {{"VBA 7", {}}};
  if (!kIs64Bit) {
    passes.push_back({"VBA 6", {.vba7 = false, .win64 = false}});
  }
  std::vector<Module> modules;
  for (const auto& [name, constants] : passes) {
    std::string error;
    const auto declared = ReadDeclares(lines, constants, error);
    if (!declared) {
      std::cout << "FAIL: " << argv[1] << ": " << error << "\n";
      return 1;
    }
    // The module loads DLL_NAME by its full path; its Declares, and its last try by Windows'
    // own search, then name the DLL bare, which must find the one already loaded.
    check.Expect(Lower(declared->dll_name) == Lower(dll_name),
                 name + ": the module loads \"" + declared->dll_name + "\", not " + dll_name);
    check.Expect(
        LoadLibraryW(Utf16(declared->dll_name).c_str()) == dll,
        name + ": \"" + declared->dll_name + "\" does not find the DLL loaded from " + dll_path);
    modules.emplace_back(dll, dll_name, declared->functions, name, check);
  }

  // The header's own functions, under their exported names.
  using Solve = decltype(&inverse_involute_solve);
  using Involute = decltype(&inverse_involute_involute);
  using SolveText = decltype(&inverse_involute_solve_text);
  using TextValue = decltype(&inverse_involute_text_value);
  using Precise = decltype(&inverse_involute_precise);
  using PreciseArray = decltype(&inverse_involute_precise_array);
  const auto address = [dll](const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(dll, name));
  };
  const auto solve = reinterpret_cast<Solve>(address("inverse_involute_solve"));
  const auto involute = reinterpret_cast<Involute>(address("inverse_involute_involute"));
  const auto solve_text = reinterpret_cast<SolveText>(address("inverse_involute_solve_text"));
  const auto text_value = reinterpret_cast<TextValue>(address("inverse_involute_text_value"));
  const auto precise = reinterpret_cast<Precise>(address("inverse_involute_precise"));
  const auto precise_array =
      reinterpret_cast<PreciseArray>(address("inverse_involute_precise_array"));
  if (solve == nullptr || involute == nullptr || solve_text == nullptr || text_value == nullptr ||
      precise == nullptr || precise_array == nullptr) {
    std::cout << "FAIL: the DLL lacks a function of the header\n";
    return 1;
  }

  std::ifstream answers(argv[3], std::ios::binary);
  std::string line;
  std::map<std::string, long> counts;
  // The precise lines' u and what the Linux library gave, for one array solve after the loop.
  std::vector<double> precise_u;
  std::vector<std::string> precise_wanted;
  while (std::getline(answers, line)) {
    std::stringstream fields(line);
    std::string kind;
    fields >> kind;
    ++counts[kind];
    if (kind == "solve") {
      std::string u_hex, status, alpha_hex;
      fields >> u_hex >> status >> alpha_hex;
      const double u = FromHex(u_hex);
      const std::string wanted = alpha_hex + " status " + status;
      double alpha = -1;
      const int c_status = solve(u, &alpha);
      check.Expect(Describe({alpha, c_status}) == wanted, "inverse_involute_solve(" + u_hex +
                                                              "): " + Describe({alpha, c_status}) +
                                                              ", the Linux library's " + wanted);
      for (Module& module : modules) {
        const auto got = module.Call("inverse_involute_vba_solve", u, L"");
        check.Expect(got && Describe(*got) == wanted, module.pass() + ": solve " + u_hex + ": " +
                                                          (got ? Describe(*got) : "none") +
                                                          ", the Linux library's " + wanted);
      }
    } else if (kind == "precise") {
      std::string u_hex, status, radians_hex, degrees_hex;
      fields >> u_hex >> status >> radians_hex >> degrees_hex;
      const double u = FromHex(u_hex);
      const std::string wanted = radians_hex + " " + degrees_hex + " status " + status;
      inverse_involute_root root{-1, -1};
      const int c_status = precise(u, &root);
      const std::string got = Hex(BitsOf(root.radians)) + " " + Hex(BitsOf(root.degrees)) +
                              " status " + std::to_string(c_status);
      check.Expect(got == wanted, "inverse_involute_precise(" + u_hex + "): " + got +
                                      ", the Linux library's " + wanted);
      precise_u.push_back(u);
      precise_wanted.push_back(wanted);
    } else if (kind == "involute") {
      std::string alpha_hex, u_hex;
      fields >> alpha_hex >> u_hex;
      const double alpha = FromHex(alpha_hex);
      check.Expect(Hex(BitsOf(involute(alpha))) == u_hex,
                   "inverse_involute_involute(" + alpha_hex + ")");
      for (Module& module : modules) {
        const auto got = module.Call("inverse_involute_involute", alpha, L"");
        check.Expect(got && Hex(BitsOf(got->first)) == u_hex,
                     module.pass() + ": involute " + alpha_hex + ": " +
                         (got ? Hex(BitsOf(got->first)) : "none") + ", the Linux library's " +
                         u_hex);
      }
    } else if (kind == "text") {
      std::string text_hex, wide_hex, text_status, answer_hex, alpha_hex, value_status, value_hex;
      fields >> text_hex >> wide_hex >> text_status >> answer_hex >> alpha_hex >> value_status >>
          value_hex;
      const std::string text = FromHexBytes(text_hex == "-" ? "" : text_hex);
      const std::string answer = FromHexBytes(answer_hex == "-" ? "" : answer_hex);
      char buffer[INVERSE_INVOLUTE_TEXT_SIZE];
      std::size_t needed = 0;
      const int status = solve_text(text.data(), text.size(), buffer, sizeof(buffer), &needed);
      check.Expect(
          std::to_string(status) == text_status && answer == buffer && needed == answer.size() + 1,
          "inverse_involute_solve_text(\"" + text + "\"): \"" + buffer + "\" status " +
              std::to_string(status) + ", the Linux library's \"" + answer + "\" status " +
              text_status);
      double read_value = -1;
      const int read_status = text_value(text.data(), text.size(), &read_value);
      const std::string read = value_hex + " status " + value_status;
      check.Expect(Describe({read_value, read_status}) == read,
                   "inverse_involute_text_value(\"" + text + "\"): " +
                       Describe({read_value, read_status}) + ", the Linux library's " + read);
      // The same text as a VBA String holds it: UTF-16, lone surrogates and all.
      const std::string units = FromHexBytes(wide_hex == "-" ? "" : wide_hex);
      std::wstring wide;
      for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
        wide += static_cast<wchar_t>(static_cast<unsigned char>(units[i]) |
                                     (static_cast<unsigned char>(units[i + 1]) << 8));
      }
      for (Module& module : modules) {
        const auto alpha = module.Call("inverse_involute_vba_solve_text", 0, wide);
        const std::string wanted = alpha_hex + " status " + text_status;
        check.Expect(alpha && Describe(*alpha) == wanted,
                     module.pass() + ": solve the text \"" + text + "\": " +
                         (alpha ? Describe(*alpha) : "none") + ", the Linux library's " + wanted);
        const auto value = module.Call("inverse_involute_vba_text_value", 0, wide);
        check.Expect(value && Describe(*value) == read,
                     module.pass() + ": read the text \"" + text + "\": " +
                         (value ? Describe(*value) : "none") + ", the Linux library's " + read);
      }
    }
  }
  // All the precise lines' u in one array, through the DLL's vector path.
  std::vector<double> degrees(precise_u.size(), -1);
  std::vector<double> radians(precise_u.size(), -1);
  std::vector<inverse_involute_status> statuses(precise_u.size());
  std::size_t refused = 0;
  for (std::size_t i = 0; i < precise_u.size(); ++i) {
    refused += precise_wanted[i].ends_with(" status 0") ? 0 : 1;
  }
  check.Expect(precise_array(precise_u.data(), precise_u.size(), degrees.data(), statuses.data(),
                             radians.data()) == refused,
               "inverse_involute_precise_array: the count of refused values");
  for (std::size_t i = 0; i < precise_u.size(); ++i) {
    const std::string got = Hex(BitsOf(radians[i])) + " " + Hex(BitsOf(degrees[i])) + " status " +
                            std::to_string(statuses[i]);
    check.Expect(got == precise_wanted[i],
                 "inverse_involute_precise_array, u = " + Hex(BitsOf(precise_u[i])) + ": " + got +
                     ", the Linux library's " + precise_wanted[i]);
  }
  for (const Module& module : modules) {
    for (const std::string& name : module.Unused()) {
      check.Expect(false, module.pass() + ": the module declares " + name + ", never tested");
    }
  }
  if (check.failures() > 0) {
    std::cout << check.failures() << " of " << check.checks() << " checks failed\n";
    return 1;
  }
  std::cout << dll_name << ": " << counts["solve"] << " solves, " << counts["involute"]
            << " involutes, " << counts["text"] << " texts, " << counts["precise"]
            << " precise solves one by one and as an array through " << modules.size()
            << " passes of the module's Declares and the header's functions: " << check.checks()
            << " checks, all equal to the Linux library's answers\n";
  return 0;
}
