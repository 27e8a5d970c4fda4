#pragma once
// The byte grids' settings as their owners store them: 16 (hex) or 10 (decimal) bytes a row, and
// whether the range is marked with a left double click or a right click.

enum THexGridMode { gmDec, gmHex };
enum TMouseSelect { msLDblClick, msRClick };
