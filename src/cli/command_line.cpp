// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"

#include <optional>

namespace cli {
namespace {

constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kStandardInput = "-";

bool LooksLikeOption(std::string_view argument) {
  if (argument.size() < 2 || argument.front() != '-') {
    return false;
  }
  const char next = argument[1];
  return !((next >= '0' && next <= '9') || next == '.');
}

struct ToolkitMatch {
  const platform::ToolkitOption* option = nullptr;
  bool value_joined = false;
};

// Qt reads "--name" as "-name", and a few options as "-name=value".
std::optional<ToolkitMatch> FindToolkitOption(std::string_view argument,
                                              std::span<const platform::ToolkitOption> toolkit) {
  if (argument.starts_with(kEndOfOptions)) {
    argument.remove_prefix(1);
  }
  for (const platform::ToolkitOption& option : toolkit) {
    if (argument == option.name) {
      return ToolkitMatch{.option = &option};
    }
    if (option.joined && argument.size() > option.name.size() &&
        argument.starts_with(option.name) && argument[option.name.size()] == '=') {
      return ToolkitMatch{.option = &option, .value_joined = true};
    }
  }
  return std::nullopt;
}

Command Refuse(std::string error) {
  return {.action = Action::UsageError, .error = std::move(error)};
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

}  // namespace

Command ParseCommandLine(std::span<const std::string_view> arguments,
                         std::span<const platform::ToolkitOption> toolkit) {
  Command command;
  bool help = false;
  bool version = false;
  bool solve = false;
  bool dash = false;                // "-": standard input
  std::optional<Value> first_free;  // the first argument that is no option
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const int position = static_cast<int>(i) + 1;
    if (options_ended || !LooksLikeOption(argument)) {
      if (!first_free) {
        first_free = Value{argument, position};
      }
      if (!options_ended && argument == kStandardInput) {
        dash = true;
      } else {
        command.values.push_back({argument, position});
      }
    } else if (argument == kEndOfOptions) {
      options_ended = true;
    } else if (argument == "-h" || argument == "--help") {
      help = true;
    } else if (argument == "-v" || argument == "--version") {
      version = true;
    } else if (argument == "--solve") {
      solve = true;
    } else if (argument == "--dms") {
      command.dms = true;
    } else if (const auto match = FindToolkitOption(argument, toolkit)) {
      if (!match->option->value.empty() && !match->value_joined) {
        if (i + 1 == arguments.size()) {
          return Refuse("option " + Quoted(argument) + " needs a value (" +
                        std::string(match->option->value) + ")");
        }
        ++i;
      }
    } else {
      return Refuse("unknown option " + Quoted(argument));
    }
  }

  if (help) {
    return {.action = Action::Help};
  }
  if (version) {
    return {.action = Action::Version};
  }
  if (!solve) {
    if (first_free) {
      return Refuse("stray argument " + Quoted(first_free->text) + " (values go with --solve)");
    }
    if (command.dms) {
      return Refuse("option '--dms' goes with '--solve'");
    }
    return command;
  }
  if (dash && !command.values.empty()) {
    return Refuse("'-' reads the values from standard input; give no others with it");
  }
  command.action = Action::Solve;
  command.source = command.values.empty() ? Source::StandardInput : Source::Arguments;
  return command;
}

}  // namespace cli
