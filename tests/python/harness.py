# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the Python module's tests share: the module under test, imported from the folder ctest
names in INVCALC_PYTHON_PACKAGE (the build's package, or the one installed into a staging
folder), the C library as the oracle, and a comparison of doubles bit for bit."""

import os
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from c_library import (CLibrary, NOT_A_NUMBER, OUT_OF_RANGE, SOLVED,  # noqa: E402,F401
                       bits, log_uniform)

import inverse_involute  # noqa: E402

EXPECTED_PACKAGE = pathlib.Path(os.environ["INVCALC_PYTHON_PACKAGE"]).resolve()
IMPORTED_FROM = pathlib.Path(inverse_involute.__file__).resolve().parent
if IMPORTED_FROM != EXPECTED_PACKAGE:
    raise ImportError(f"inverse_involute came from {IMPORTED_FROM}, not {EXPECTED_PACKAGE}")

LIBRARY = CLibrary()
# The window's two warnings, as the window shows them.
NOT_A_NUMBER_TEXT = "请输入一个有效数值!"
OUT_OF_RANGE_TEXT = "超出反渐开线函数计算范围!\r\n该函数值应介于0.00000001与572956.22之间!"


