"""Prints a CSV file's rows as JSON, read by Python's csv module (UTF-8 with BOM)."""
import csv
import json
import sys

with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
    print(json.dumps(list(csv.reader(f, strict=True))))
