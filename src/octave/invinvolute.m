% Copyright (C) 2026 Orvenda
% SPDX-FileCopyrightText: 2026 Orvenda
% SPDX-License-Identifier: GPL-3.0-or-later

function alpha = invinvolute (varargin)
% INVINVOLUTE  The pressure angle whose involute is a known value.
%   ALPHA = INVINVOLUTE(U) is the angle ALPHA in degrees whose involute
%   tan(alpha) - alpha (alpha in radians) is U, element by element, as the
%   inverse involute calculator's window solves it: Newton's method from
%   89.9999 degrees, the same double on every system. U is a real double array
%   of any shape, empty included; ALPHA has its shape. The window's solve
%   accepts 0.00000001 <= U <= 572956.22.
%
%   ALPHA = INVINVOLUTE(U, 'precise') is the precise solve instead: for every
%   U > 0, the double nearest to the true root, in degrees (with the true pi);
%   U = Inf gives 90. The window's angle lies within 1e-9 of it, relative.
%   ALPHA = INVINVOLUTE(U, 'precise', 'radians') gives it in radians.
%
%   A refused value (outside the range, or NaN) gives NaN in its place, and
%   one warning counts them, with the identifier 'invinvolute:refused':
%   warning('off', 'invinvolute:refused') silences it.
%
%   Errors, by identifier:
%     invinvolute:type    U is not a real, full double array (single,
%                         integers, logical, char, complex, sparse: convert
%                         with double, or real, full)
%     invinvolute:option  an unknown option, or 'radians' without 'precise'
%     invinvolute:usage   no U, too many arguments, or more than one output
%
%   Examples:
%     invinvolute(0.02734)                            % 24.2825
%     invinvolute([0.02734 1], 'precise', 'radians')  % 0.4238  1.1323
%
%   See also INVOLUTE.

% The function itself is the MEX file beside this one (invinvolute.c), which comes first on
% the path; this file holds its help, and runs only where the MEX file is missing.
  error('invinvolute:missing', 'invinvolute: its MEX file is missing beside invinvolute.m');
end
