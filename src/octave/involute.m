% Copyright (C) 2026 Orvenda
% SPDX-FileCopyrightText: 2026 Orvenda
% SPDX-License-Identifier: GPL-3.0-or-later

function u = involute (varargin)
% INVOLUTE  The involute of an angle.
%   U = INVOLUTE(ALPHA) is tan(x) - x for an angle ALPHA in degrees, element
%   by element, with x = alpha * 3.14159265358979 / 180 in radians, as the
%   inverse involute calculator's window computes it: the function that
%   INVINVOLUTE inverts. ALPHA is a real double array of any shape, empty
%   included; U has its shape. Nothing is refused: the result follows the
%   tangent (NaN where it has none).
%
%   U = INVOLUTE(X, 'radians') is tan(x) - x for X in radians: the inverse of
%   INVINVOLUTE(U, 'precise', 'radians').
%
%   Errors, by identifier:
%     involute:type    ALPHA is not a real, full double array
%     involute:option  an option other than 'radians'
%     involute:usage   no ALPHA, too many arguments, or more than one output
%
%   Example:
%     involute(20)    % 0.014904
%
%   See also INVINVOLUTE.

% The function itself is the MEX file beside this one (involute.c), which comes first on the
% path; this file holds its help, and runs only where the MEX file is missing.
  error('involute:missing', 'involute: its MEX file is missing beside involute.m');
end
