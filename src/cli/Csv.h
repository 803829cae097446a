#pragma once

// --csv: a table read and written back with a dew point added to every record.

#include "cli/Arguments.h"
#include "cli/Batch.h"

namespace vantrel::cli {

// Reads the table from the input to its end and writes every record back as it was read,
// with the delimiter and the dew point of its two cells added before its line end (the
// header gets the new column's name; a blank line stays as it is). The columns and the
// delimiter are those asked for, or told from the header (CsvColumns.h). A missing cell
// (empty, or blanks only) gives an empty dew point and no word; a bad record (a value
// that fails its check, too few fields, a control byte or an over-long cell in one of
// the two cells, a quote not closed) an empty dew point and one message, "vantrel:
// NAME:LINE: " and why. Returns the exit status: 0 when every record with both cells gave
// a dew point, 1 when a record was bad, 2 (said on the error stream) when the input
// cannot be read or the columns cannot be told. A failed write to the output ends the
// program (EndAfterFailedOutput).
int RunCsv(const BatchStreams& streams, const CsvRequest& request, char decimalMark);

} // namespace vantrel::cli
