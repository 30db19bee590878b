% SPDX-FileCopyrightText: 2026 Orvenda
% SPDX-License-Identifier: GPL-3.0-or-later

function answers(input, output)
% ANSWERS  Answers each case of INPUT("KIND HEX" lines: a call and its value as num2hex
%   writes it) into OUTPUT, one num2hex line each, in the same order. Each kind's values go to
%   their function as one column, the array path the users' arrays take.
  fid = fopen(input, "r");
  cases = textscan(fid, "%s %s");
  fclose(fid);
  kinds = cases{1};
  values = hex2num(cases{2});
  calls = struct("window", @(u) invinvolute(u), ...
                  "precise", @(u) invinvolute(u, "precise"), ...
                  "precise_radians", @(u) invinvolute(u, "precise", "radians"), ...
                  "involute", @(alpha) involute(alpha), ...
                  "involute_radians", @(x) involute(x, "radians"));
  answered = NaN(size(values));
  % The refusals' warning is the behaviour suite's; here only the values count.
  was = warning("off", "invinvolute:refused");
  for kind = fieldnames(calls)'
    chosen = strcmp(kinds, kind{1});
    answered(chosen) = calls.(kind{1}) (values(chosen));
  end
  warning(was);
  fid = fopen(output, "w");
  fprintf(fid, "%s\n", cellstr(num2hex(answered)){:});
  fclose(fid);
end
