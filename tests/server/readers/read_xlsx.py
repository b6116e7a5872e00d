"""Prints an .xlsx workbook's first sheet as JSON, cell by cell, as openpyxl reads it."""
import datetime
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]


def cell(c):
    value = c.value
    if isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
        value = value.isoformat()
    return {"value": value, "type": c.data_type, "is_date": c.is_date}


print(json.dumps({
    "title": sheet.title,
    "freeze_panes": sheet.freeze_panes,
    "auto_filter": sheet.auto_filter.ref,
    "widths": {k: v.width for k, v in sheet.column_dimensions.items()},
    "rows": [[cell(c) for c in row] for row in sheet.iter_rows()],
}))
