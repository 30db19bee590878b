% SPDX-FileCopyrightText: 2026 Orvenda
% SPDX-License-Identifier: GPL-3.0-or-later

function failures = behaviour()
% BEHAVIOUR  What invinvolute and involute do beyond their values, a table of cases for each
%   subject: the shapes, the options, the refusals and their one warning, the errors and their
%   identifiers, and the help. Prints each failure and "behaviour: N cases" at the end; returns
%   the number of failures.
  global failed checked
  failed = 0;
  checked = 0;
  shapes();
  options();
  refusals();
  errors();
  help_texts();
  failures = failed;
  printf("behaviour: %d cases, %d failed\n", checked, failed);
end

function check(ok, varargin)
  global failed checked
  checked += 1;
  if (! ok)
    failed += 1;
    printf("FAIL: %s\n", sprintf(varargin{:}));
  end
end

function calls = functions()
  % Each call by name, with values it solves for the shapes' cases.
  calls = {"invinvolute", @(x) invinvolute(x);
           "invinvolute precise", @(x) invinvolute(x, "precise");
           "invinvolute precise radians", @(x) invinvolute(x, "precise", "radians");
           "involute", @(x) involute(x);
           "involute radians", @(x) involute(x, "radians")};
end

function shapes()
  % Each answer has its values' shape, and each element is the element's own answer.
  values = {"scalar", 0.5;
            "row", [0.02734, 1, 2];
            "column", [0.02734; 1; 2];
            "matrix", [0.02734, 1; 2, 3];
            "3-d", reshape(linspace(0.001, 1.5, 24), 2, 3, 4);
            "4-d", reshape(linspace(0.001, 1.5, 16), 2, 2, 2, 2);
            "empty 0x0", [];
            "empty 0x3", zeros(0, 3);
            "empty 3x0", zeros(3, 0);
            "empty 1x0x2", zeros(1, 0, 2)};
  calls = functions();
  for c = 1:rows(calls)
    for v = 1:rows(values)
      [name, call] = calls{c, :};
      [shape, x] = values{v, :};
      got = call(x);
      check(isequal(size(got), size(x)), "%s of a %s: size %s", name, shape, ...
             mat2str(size(got)));
      check(isa(got, "double") && isreal(got), "%s of a %s: a %s", name, shape, class(got));
      each = arrayfun(call, x);
      check(isequal(got, each), "%s of a %s: not each element's own answer", name, shape);
    end
  end
end

function options()
  % Option words in any case and order; the answers they choose.
  u = [0.02734, 1, 100];
  precise = invinvolute(u, "precise");
  radians = invinvolute(u, "precise", "radians");
  cases = {"upper case", invinvolute(u, "PRECISE"), precise;
           "mixed case", invinvolute(u, "Precise", "Radians"), radians;
           "radians first", invinvolute(u, "radians", "precise"), radians;
           "said twice", invinvolute(u, "precise", "precise"), precise;
           "involute in radians", involute(u, "RADIANS"), tan(u) - u;
           "radians undoes the precise radians", involute(radians, "radians"), u};
  for i = 1:rows(cases)
    [name, got, want] = cases{i, :};
    if (strcmp(name, "radians undoes the precise radians"))
      % tan(x) - x cancels for small x: within 1e-12, not to the last bit.
      check(all(abs(got - want) <= 1e-12 * want), "%s: %s", name, mat2str(got, 17));
    else
      check(isequal(got, want), "%s: %s, not %s", name, mat2str(got, 17), mat2str(want, 17));
    end
  end
  % Degrees and radians of the one root; the window's within 1e-9 of the precise.
  check(all(abs(precise - radians * 180 / pi) <= 2 * eps(precise)), ...
         "precise degrees %s are not the radians %s", mat2str(precise, 17), ...
         mat2str(radians, 17));
  window = invinvolute(u);
  check(all(abs(window - precise) <= 1e-9 * precise), "window %s, precise %s", ...
         mat2str(window, 17), mat2str(precise, 17));
  check(invinvolute(Inf, "precise") == 90, "precise Inf: %.17g", invinvolute(Inf, "precise"));
end

function refusals()
  % Refused elements are NaN, the others answered; one warning counts them, with its identifier.
  cases = {"window", @(x) invinvolute(x), ...
           [0.02734, 0, -1, 572956.23, 1e-9, NaN, Inf, -Inf, 1], ...
           "7 of 9 values refused (6 out of range, 1 not a number), NaN in their place";
           "window in a matrix", @(x) invinvolute(x), [0, 1; NaN, 2], ...
           "2 of 4 values refused (1 out of range, 1 not a number), NaN in their place";
           "precise", @(x) invinvolute(x, "precise"), ...
           [0.02734, 0, -0, -1e-300, -Inf, NaN, Inf, 1e300, 5e-324], ...
           "5 of 9 values refused (4 out of range, 1 not a number), NaN in their place";
           "precise radians, NaN alone", @(x) invinvolute(x, "precise", "radians"), NaN, ...
           "1 of 1 values refused (0 out of range, 1 not a number), NaN in their place"};
  id = "invinvolute:refused";
  for i = 1:rows(cases)
    [name, call, x, message] = cases{i, :};
    lastwarn("", "");
    printed = evalc("got = call(x);");
    refused = isnan(got);
    [said, said_id] = lastwarn();
    % Octave puts the function's name before a MEX file's message, as before its own.
    check(strcmp(said_id, id) && strcmp(said, ["invinvolute: " message]), ...
          "%s: warned %s \"%s\"", name, said_id, said);
    check(numel(strfind(printed, "warning: invinvolute: ")) == 1 && ...
          numel(strfind(printed, "values refused")) == 1, "%s: printed \"%s\"", name, printed);
    warning("off", id);
    one_by_one = arrayfun(call, x);
    warning("on", id);
    check(isequaln(got, one_by_one), "%s: %s, one by one %s", name, mat2str(got), ...
           mat2str(one_by_one));
    check(sum(refused(:)) == sscanf(message, "%d"), "%s: %d NaN", name, sum(refused(:)));
    % Silenced by its identifier, or made an error with it, as the interpreter's own are.
    warning("off", id);
    lastwarn("", "");
    printed = evalc("call(x);");
    warning("on", id);
    check(isempty(printed) && isempty(lastwarn()), "%s, silenced: printed \"%s\"", name, ...
           printed);
    warning("error", id);
    try
      call(x);
      check(false, "%s, as an error: no error", name);
    catch err
      check(strcmp(err.identifier, id), "%s, as an error: %s", name, err.identifier);
    end
    warning("on", id);
  end
  % Nothing refused, nothing said: solved values, empty arrays, and involute, which refuses none.
  quiet = {"solved", @() invinvolute([0.02734, 1e-8, 572956.22]);
           "empty", @() invinvolute(zeros(0, 3));
           "precise above the window's range", @() invinvolute([1e-300, 1e6, Inf], "precise");
           "involute of NaN and 90", @() involute([NaN, 90, Inf])};
  for i = 1:rows(quiet)
    [name, call] = quiet{i, :};
    lastwarn("", "");
    printed = evalc("call();");
    check(isempty(printed) && isempty(lastwarn()), "%s: printed \"%s\"", name, printed);
  end
end

function errors()
  % Each wrong call: its error's identifier, and a word of its message.
  cases = {"single", @() invinvolute(single(1)), "invinvolute:type", "not single";
           "int32", @() invinvolute(int32(1)), "invinvolute:type", "not int32";
           "uint8", @() invinvolute(uint8(1)), "invinvolute:type", "not uint8";
           "logical", @() invinvolute(true), "invinvolute:type", "not logical";
           "char", @() invinvolute("0.02734"), "invinvolute:type", "not char";
           "cell", @() invinvolute({1}), "invinvolute:type", "not cell";
           "struct", @() invinvolute(struct("u", 1)), "invinvolute:type", "not struct";
           "complex", @() invinvolute(1 + 2i), "invinvolute:type", "not complex double";
           "complex with no imaginary part", @() invinvolute(complex(1, 0)), ...
           "invinvolute:type", "not complex double";
           "sparse", @() invinvolute(sparse([1, 2])), "invinvolute:type", "not sparse double";
           "precise single", @() invinvolute(single(1), "precise"), "invinvolute:type", "single";
           "radians without precise", @() invinvolute(1, "radians"), "invinvolute:option", ...
           "needs 'precise'";
           "unknown option", @() invinvolute(1, "fast"), "invinvolute:option", "'fast'";
           "option a number", @() invinvolute(1, 5), "invinvolute:option", "a char row vector";
           "option a char matrix", @() invinvolute(1, ["pr"; "ec"]), "invinvolute:option", ...
           "a char row vector";
           "option too long", @() invinvolute(1, "preciseprecisepre"), "invinvolute:option", ...
           "a char row vector";
           "no values", @() invinvolute(), "invinvolute:usage", "invinvolute(u";
           "four arguments", @() invinvolute(1, "precise", "radians", "precise"), ...
           "invinvolute:usage", "invinvolute(u";
           "two outputs", @() two_outputs(@invinvolute), "invinvolute:usage", "invinvolute(u";
           "involute single", @() involute(single(20)), "involute:type", "not single";
           "involute int8", @() involute(int8(20)), "involute:type", "not int8";
           "involute logical", @() involute(false), "involute:type", "not logical";
           "involute complex", @() involute(20i), "involute:type", "not complex double";
           "involute sparse", @() involute(sparse(20)), "involute:type", "not sparse double";
           "involute precise", @() involute(20, "precise"), "involute:option", "'precise'";
           "involute no values", @() involute(), "involute:usage", "involute(alpha";
           "involute three arguments", @() involute(20, "radians", "radians"), ...
           "involute:usage", "involute(alpha";
           "involute two outputs", @() two_outputs(@involute), "involute:usage", ...
           "involute(alpha"};
  for i = 1:rows(cases)
    [name, call, id, word] = cases{i, :};
    try
      call();
      check(false, "%s: no error", name);
    catch err
      check(strcmp(err.identifier, id) && ! isempty(strfind(err.message, word)), ...
             "%s: %s '%s', expected %s with '%s'", name, err.identifier, err.message, id, ...
             word);
    end
  end
end

function two_outputs(f)
  [a, b] = f(1);
end

function help_texts()
  % Each function is its MEX file, with the help of the .m file beside it.
  cases = {"invinvolute", {"INVINVOLUTE  The pressure angle whose involute is a known value.", ...
                           "INVINVOLUTE(U, 'precise')", "'radians'", "invinvolute:refused", ...
                           "invinvolute:type", "invinvolute:option", "See also INVOLUTE."};
           "involute", {"INVOLUTE  The involute of an angle.", "INVOLUTE(X, 'radians')", ...
                        "involute:type", "See also INVINVOLUTE."}};
  for i = 1:rows(cases)
    [name, lines] = cases{i, :};
    check(exist(name) == 3, "%s is no MEX file: exist gives %d", name, exist(name));
    text = evalc(sprintf("help %s", name));
    for j = 1:numel(lines)
      check(! isempty(strfind(text, lines{j})), "help %s lacks \"%s\":\n%s", name, lines{j}, ...
             text);
    end
    check(isempty(strfind(text, "SPDX")), "help %s shows the licence lines", name);
  end
end
