#!/usr/bin/env python3
"""Writes the sample models of the sample installation.

    scripts/make_sample_models.py [SAMPLE_DIR]
    scripts/make_sample_models.py --check [SAMPLE_DIR]

Lays out, below SAMPLE_DIR (default: sample/ of this repository):

    register/TR301/TR301.INI       model INI of the register model 301
    register/TR301/TR301CAP.INI    its caption INI
    register/TR301/DEFAULT/...     its default program files
    kiv/KV401/...                  the same for the KIV model 401

The output is deterministic: running the script again gives the same bytes,
so the committed files can be checked against it (--check writes nothing and
exits with 1, naming the files, when the committed files differ). Model INI layout:
docs/model-ini.md; program files: fixed-width record lines with CR LF.
"""

import os
import sys

TEXT, DEC, BIT, UHEX, LHEX = 2, 3, 4, 5, 6
VT_TEXT, VT_DEC, VT_HEXNUM, VT_BYTES = 0, 1, 2, 3


class Field:
    def __init__(self, key, column, width, ftype, caption, mask="", editable=True):
        self.key = key
        self.column = column
        self.width = width
        self.type = ftype
        self.caption = caption
        self.mask = mask
        self.editable = editable


class Item:
    def __init__(self, field, first, count, per_record, value_type, values=None):
        self.field = field
        self.first = first
        self.count = count
        self.per_record = per_record
        self.value_type = value_type
        self.values = values or []


class PgmFile:
    def __init__(self, number, title, icon, fields, records, items=(), comment=None,
                 number_width=6, data=False):
        self.number = number
        self.title = title
        self.icon = icon
        self.fields = fields
        self.records = records  # list of dicts: field key -> value text
        self.items = list(items)
        self.comment = comment
        self.number_width = number_width
        self.data = data

    def field_id(self, field):
        return self.number * 100 + field.key

    def file_name(self):
        return "FILE%03dP.%s" % (self.number, "DAT" if self.data else "TXT")


def pad(field, value):
    text = str(value)
    if len(text) > field.width:
        raise ValueError("value %r too wide for field F%03d" % (text, field.key))
    if field.type == DEC:
        return text.rjust(field.width, "0")
    if field.type == TEXT:
        return text.ljust(field.width)
    if len(text) != field.width:
        raise ValueError("hexadecimal value %r must fill field F%03d" % (text, field.key))
    return text


def record_lines(pgm):
    ordered = sorted(pgm.fields, key=lambda f: f.column)
    lines = []
    if pgm.comment is not None:
        lines.append('"C","%s"\r\n' % pgm.comment)
    for number, record in enumerate(pgm.records, start=1):
        values = "".join(',"%s"' % pad(f, record[f.key]) for f in ordered)
        lines.append("%0*d%s\r\n" % (pgm.number_width, number, values))
    return "".join(lines)


def ini_text(model, files, extra_sections):
    out = []

    def section(name, pairs):
        out.append("[%s]\r\n" % name)
        for key, value in pairs:
            out.append("%s=%s\r\n" % (key, value))
        out.append("\r\n")

    for name, pairs in extra_sections:
        section(name, pairs)
    section("PGMFILES", [("%03d" % f.number, '"%s"' % f.title) for f in files])
    section("PGMICONTITLE", [("%03d" % f.number, '"%s"' % f.icon) for f in files])
    for pgm in files:
        pairs = [("FIELDCNT", len(pgm.fields))]
        for f in sorted(pgm.fields, key=lambda f: f.key):
            pairs.append(("F%03d" % f.key, "%d,%d,%d,%d" % (f.column, pgm.field_id(f), f.width,
                                                            f.type)))
            pairs.append(("F%03dD" % f.key, f.caption))
            pairs.append(("F%03dE" % f.key, 1 if f.editable else 0))
            pairs.append(("F%03dM" % f.key, f.mask))
        pairs.append(("ITEMCNT", len(pgm.items)))
        for n, item in enumerate(pgm.items, start=1):
            pairs.append(("I%03d" % n, "%d,%d,%d,%d,%d" % (item.field, item.first, item.count,
                                                           item.per_record, item.value_type)))
            if item.values:
                pairs.append(("I%03dL" % n, ",".join(str(v) for v in item.values)))
        section("FILE%04d" % pgm.number, pairs)
    return "".join(out)


CHECK = {"on": False, "differ": []}


def write(path, text):
    data = text.encode("ascii")
    if CHECK["on"]:
        try:
            with open(path, "rb") as handle:
                same = handle.read() == data
        except OSError:
            same = False
        if not same:
            CHECK["differ"].append(path)
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as handle:
        handle.write(data)


def write_model(root, model, files, extra_sections, captions):
    folder = os.path.join(root, model)
    write(os.path.join(folder, model + ".INI"), ini_text(model, files, extra_sections))
    cap = []
    for name, pairs in captions:
        cap.append("[%s]\r\n" % name)
        cap.extend("%s=%s\r\n" % kv for kv in pairs)
        cap.append("\r\n")
    write(os.path.join(folder, model + "CAP.INI"), "".join(cap))
    for pgm in files:
        write(os.path.join(folder, "DEFAULT", pgm.file_name()), record_lines(pgm))


# --- register model 301 "TR301" -------------------------------------------------

def receipt_journal():
    # One record; item n is field n.
    captions = ["Machine number", "Time on receipt", "Time system", "Consecutive number",
                "Item counter", "Double height total", "Print background",
                "Logo position", "Thermal advertising", "Journal entries", "Date on journal",
                "Print receipt", "Journal half height"]
    lists = [None, [0, 1], [0, 1], [0, 1], [0, 1], [1, 0], [1, 0], [0, 1, 2, 3, 4],
             [0, 1], [0, 1], [0, 1], [0, 1], [1, 0]]
    values = [1, 1, 0, 1, 0, 1, 0, 2, 0, 1, 1, 1, 0]
    fields = [Field(1, 1, 4, DEC, captions[0])]
    fields += [Field(n, n, 1, DEC, captions[n - 1]) for n in range(2, 14)]
    items = [Item(1, 1, 1, 0, VT_DEC)]
    items += [Item(n, 1, 1, 0, VT_DEC, lists[n - 1]) for n in range(2, 14)]
    record = {n: values[n - 1] for n in range(1, 14)}
    return PgmFile(5, "Receipt and journal options", "R/J options", fields, [record], items)


def receipt_messages():
    lines = ["   ORVEN TRADING CO.", "  12 HARBOUR STREET", "    TEL 0100-2233",
             "SPRING SALE THIS WEEK", "ALL TEA 10% OFF", "ASK FOR OUR CARD", "",
             "THANK YOU", "PLEASE COME AGAIN", ""]
    switches = {1: 1, 4: 0, 8: 1}
    fields = [Field(1, 1, 24, TEXT, "Message line"), Field(2, 2, 1, DEC, "Print switch")]
    records = [{1: text, 2: switches.get(n, 0)} for n, text in enumerate(lines, start=1)]
    items = [Item(2, 1, 1, 0, VT_DEC, [1, 0]), Item(1, 1, 3, 1, VT_TEXT),
             Item(2, 4, 1, 0, VT_DEC, [1, 0]), Item(1, 4, 4, 1, VT_TEXT),
             Item(2, 8, 1, 0, VT_DEC, [0, 1]), Item(1, 8, 3, 1, VT_TEXT)]
    return PgmFile(6, "Receipt messages", "Messages", fields, records, items)


def report_options():
    captions = ["Total line text", "Net sales text", "Number text", "Tax in net total",
                "Money declaration", "Customers by section", "Customers by clerk",
                "Department report", "Hourly report", "Clerk report", "PLU report",
                "Zero skip", "Void report", "Refund report", "Cash in drawer",
                "Check in drawer", "Report reset counter"]
    fields = [Field(n, n, 12, TEXT, captions[n - 1]) for n in range(1, 4)]
    fields += [Field(n, n, 1, DEC, captions[n - 1]) for n in range(4, 18)]
    lists = {4: [1, 0], 5: [1, 0]}
    items = [Item(n, 1, 1, 0, VT_TEXT) for n in range(1, 4)]
    items += [Item(n, 1, 1, 0, VT_DEC, lists.get(n, [0, 1])) for n in range(4, 18)]
    record = {1: "GRAND TOTAL", 2: "NET SALES", 3: "NO."}
    record.update({n: (1 if n in (4, 6, 7, 10) else 0) for n in range(4, 18)})
    return PgmFile(10, "X/Z report options", "X/Z reports", fields, [record], items)


CLERK_NAMES = ["ALICE MOORE", "BEN CARTER", "CLARA VANCE", "DAVID OSTRO", "EMMA LIND",
               "FELIX BRANT", "GINA HOLT", "HUGO PEAK", "IRIS DALE", "JONAS REEF",
               "KAREN SOLT", "LEO MARSH", "MIRA FENN", "NOAH GREAVE", "OLGA TRENT",
               "PAUL WEIR", "QUINN ASH", "ROSA BELL", "SAM KNOLL", "TINA CRAIG"]


def clerks():
    fields = [Field(1, 1, 12, TEXT, "Clerk name"), Field(2, 2, 4, DEC, "Clerk number"),
              Field(3, 3, 1, DEC, "Operator type"), Field(4, 4, 1, DEC, "Sign off"),
              Field(5, 5, 1, DEC, "Cashier function"),
              Field(6, 6, 2, LHEX, "Clerk flags", mask="3f"),
              Field(7, 7, 4, TEXT, "PIN code")]
    records = []
    for n, name in enumerate(CLERK_NAMES, start=1):
        records.append({1: name, 2: n * 11, 3: (0 if n <= 14 else 1 if n <= 18 else 2),
                        4: n % 2, 5: 1 if n == 1 else 0, 6: "%02x" % (n * 5 % 64),
                        7: "%04d" % (n * 397 % 10000)})
    items = [Item(1, 1, 20, 1, VT_TEXT), Item(2, 1, 20, 1, VT_DEC),
             Item(3, 1, 20, 1, VT_DEC, [0, 1, 2]), Item(4, 1, 20, 1, VT_DEC, [1, 0]),
             Item(5, 1, 1, 0, VT_DEC, [1, 0]), Item(6, 1, 20, 1, VT_HEXNUM),
             Item(7, 1, 20, 1, VT_TEXT)]
    return PgmFile(11, "Clerks", "Clerks", fields, records, items)


def tax_table():
    fields = [Field(1, 1, 1, DEC, "Tax type"), Field(2, 2, 8, DEC, "Tax rate"),
              Field(3, 3, 2, DEC, "Fraction"), Field(4, 4, 6, DEC, "Taxable minimum"),
              Field(5, 5, 1, DEC, "Tax on tax"), Field(6, 6, 6, DEC, "Exemption limit"),
              Field(7, 7, 2, DEC, "Discount rounding"), Field(8, 8, 1, TEXT, "Print symbol"),
              Field(9, 9, 4, DEC, "Extra value 1"), Field(10, 10, 4, DEC, "Extra value 2"),
              Field(11, 11, 4, DEC, "Extra value 3"), Field(12, 12, 4, DEC, "Extra value 4"),
              Field(13, 13, 8, TEXT, "Extra text")]
    rows = [(3, 80000, 50, 0, 0, 0, 50, "A", 0, 0, 0, 0, "FFFFFFFF"),
            (2, 100000, 0, 1000, 0, 0, 0, "B", 0, 0, 0, 0, "FFFFFFFF"),
            (2, 50000, 90, 0, 1, 0, 90, "C", 0, 0, 0, 0, "00000000"),
            (2, 0, 50, 0, 0, 0, 50, "D", 12, 0, 0, 0, "00F0A000")]
    records = [{k + 1: v for k, v in enumerate(row)} for row in rows]
    items = []
    for s in range(4):  # items 1..20
        rec = s + 1
        items += [Item(1, rec, 1, 0, VT_DEC, [3, 2]), Item(2, rec, 1, 0, VT_DEC),
                  Item(3, rec, 1, 0, VT_DEC, [50, 0, 90]), Item(4, rec, 1, 0, VT_DEC),
                  Item(5, rec, 1, 0, VT_DEC, [0, 1])]
    items += [Item(6, s + 1, 1, 0, VT_DEC) for s in range(4)]  # items 21..24
    items += [Item(7, s + 1, 1, 0, VT_DEC, [50, 0, 90]) for s in range(4)]  # 25..28
    items += [Item(8, s + 1, 1, 0, VT_TEXT) for s in range(4)]  # 29..32
    for s in range(4):  # items 33..52
        rec = s + 1
        items += [Item(9, rec, 1, 0, VT_DEC), Item(10, rec, 1, 0, VT_DEC),
                  Item(11, rec, 1, 0, VT_DEC), Item(12, rec, 1, 0, VT_DEC),
                  Item(13, rec, 1, 0, VT_TEXT)]
    assert len(items) == 52
    return PgmFile(12, "Tax table", "Tax", fields, records, items)


DEPARTMENT_NAMES = ["BREAD", "PASTRY", "MILK", "CHEESE", "BUTTER", "EGGS", "FRUIT",
                    "VEGETABLES", "MEAT", "FISH", "FROZEN", "TEA", "COFFEE", "JUICE",
                    "WATER", "WINE", "BEER", "SWEETS", "SNACKS", "SPICES", "RICE",
                    "PASTA", "CANNED", "SOAP", "PAPER", "FLOWERS", "MAGAZINES",
                    "TOBACCO", "DEPOSIT", "MISC"]


def ean13(body12):
    total = sum(int(d) * (3 if i % 2 else 1) for i, d in enumerate(body12))
    return body12 + str((10 - total % 10) % 10)


def departments():
    # The department number comes first in the record but is the file's last
    # field key; it is shown and never edited.
    fields = [Field(1, 2, 16, TEXT, "Department name"),
              Field(2, 3, 8, DEC, "Preset price"),
              Field(3, 4, 4, BIT, "Status", mask="ff30"),
              Field(4, 5, 2, UHEX, "Tax status", mask="0F"),
              Field(5, 6, 2, LHEX, "Group link", mask="3f"),
              Field(6, 7, 13, UHEX, "Barcode", mask="f" * 13),
              Field(7, 1, 3, DEC, "Department number", editable=False)]
    records = []
    for n, name in enumerate(DEPARTMENT_NAMES, start=1):
        barcode = " " * 13 if n % 7 == 0 else ean13("2100000%05d" % n)
        records.append({1: name, 2: (n * 125) % 5000, 3: "%04x" % (n * 0x111 % 0x10000),
                        4: "%02X" % (n % 4 + 1), 5: "%02x" % (n % 9), 6: barcode, 7: n})
    return PgmFile(20, "Departments", "Depts", fields, records,
                   comment="Departments of the sample register")


def prices():
    fields = [Field(1, 1, 13, UHEX, "PLU code", mask="f" * 13),
              Field(2, 2, 16, TEXT, "Item name"), Field(3, 3, 8, DEC, "Price"),
              Field(4, 4, 3, DEC, "Department"), Field(5, 5, 2, BIT, "Status", mask="f3")]
    records = []
    for n in range(1, 20001):
        records.append({1: ean13("20%010d" % n), 2: "ITEM %05d" % n,
                        3: (n * 37) % 9900 + 100, 4: n % 30 + 1, 5: "%02x" % (n % 4)})
    return PgmFile(21, "Price look-up", "PLU", fields, records)


def update_stamp():
    fields = [Field(1, 1, 12, UHEX, "Last update", mask="f" * 12)]
    return PgmFile(36, "Update stamp", "Stamp", fields, [{1: "240101090000"}],
                   [Item(1, 1, 1, 0, VT_BYTES)])


def sales_journal():
    # A data file; its record numbers are five digits wide.
    fields = [Field(1, 1, 8, DEC, "Date"), Field(2, 2, 10, DEC, "Amount"),
              Field(3, 3, 12, TEXT, "Reference")]
    records = [{1: 20240101 + (n - 1) % 28, 2: n * 1234 % 100000, 3: "SALE %04d" % n}
               for n in range(1, 51)]
    return PgmFile(40, "Sales journal", "Journal", fields, records, number_width=5, data=True)


def register_model(root):
    files = [receipt_journal(), receipt_messages(), report_options(), clerks(), tax_table(),
             departments(), prices(), update_stamp(), sales_journal()]
    extra = [
        ("SYSTEM", [("INIFILEVER", 1), ("MACHINE_TYPE", 1), ("CAPTIONINI", "TR301CAP.INI")]),
        ("FILE_INF", [("DATAFILES", "40"), ("BARCODEFIELDS", "2006,2101"),
                      ("PGMICONS", "5,6,10,11,12,20,21,36")]),
        ("FIELD_TITLES", [("2001", "Dept name")]),
        ("FILE_EXPORT", [("FILES", "11,20,21"), ("INIPATH", "")]),
        ("FILE_IMPORT", [("FILES", "11,20,21"), ("BASEFIELDS", ""), ("INIPATH", "")]),
    ]
    captions = [("CAPTION_PGM_MENU_011", [("ITEM_001_CAPTION", "Clerk name"),
                                          ("ITEM_002_CAPTION", "Clerk code")]),
                ("CAPTION_PGM_MENU_012", [("ITEM_002_CAPTION", "Rate")])]
    write_model(os.path.join(root, "register"), "TR301", files, extra, captions)


# --- KIV model 401 "KV401" ------------------------------------------------------

def menu_groups():
    names = ["STARTERS", "SOUPS", "SALADS", "MAINS", "GRILL", "PASTA", "SIDES", "DESSERTS",
             "HOT DRINKS", "COLD DRINKS"]
    fields = [Field(1, 1, 12, TEXT, "Group name"),
              Field(2, 2, 6, UHEX, "Colour", mask="ffffff"), Field(3, 3, 3, DEC, "Sort order")]
    records = [{1: name, 2: "%06X" % (n * 0x1A2B3C % 0x1000000), 3: n * 10}
               for n, name in enumerate(names, start=1)]
    return PgmFile(1, "Menu groups", "Groups", fields, records)


def menu_items():
    fields = [Field(1, 1, 6, DEC, "Item code"), Field(2, 2, 16, TEXT, "Item name"),
              Field(3, 3, 7, DEC, "Price"), Field(4, 4, 3, DEC, "Group"),
              Field(5, 5, 2, BIT, "Kitchen printers", mask="0f")]
    records = [{1: 1000 + n, 2: "DISH %02d" % n, 3: 250 + n * 35, 4: (n - 1) % 10 + 1,
                5: "%02x" % (1 << (n % 4))} for n in range(1, 51)]
    return PgmFile(2, "Menu items", "Items", fields, records,
                   comment="Menu of the sample kitchen")


def kitchen_printers():
    fields = [Field(1, 1, 12, TEXT, "Printer name"), Field(2, 2, 15, TEXT, "Address"),
              Field(3, 3, 2, BIT, "Options", mask="ff")]
    records = [{1: "PRINTER %d" % n, 2: "192.168.10.%d" % (20 + n), 3: "%02x" % n}
               for n in range(1, 9)]
    return PgmFile(3, "Kitchen printers", "Printers", fields, records)


def kiv_model(root):
    files = [menu_groups(), menu_items(), kitchen_printers()]
    extra = [
        ("SYSTEM", [("INIFILEVER", 1), ("MACHINE_TYPE", 2), ("CAPTIONINI", "KV401CAP.INI")]),
        ("FILE_INF", [("DATAFILES", ""), ("BARCODEFIELDS", ""), ("PGMICONS", "1,2,3")]),
        ("FIELD_TITLES", []),
        ("FILE_EXPORT", [("FILES", "1,2,3"), ("INIPATH", "")]),
        ("FILE_IMPORT", [("FILES", "1,2"), ("BASEFIELDS", "201,202"), ("INIPATH", "")]),
    ]
    captions = [("CAPTION_PGM_MENU_002", [("ITEM_001_CAPTION", "Item code")])]
    write_model(os.path.join(root, "kiv"), "KV401", files, extra, captions)


def main():
    args = sys.argv[1:]
    if args and args[0] in ("-h", "--help"):
        print(__doc__.strip())
        return 0
    if args and args[0] == "--check":
        CHECK["on"] = True
        args = args[1:]
    here = os.path.dirname(os.path.abspath(__file__))
    root = args[0] if args else os.path.join(here, "..", "sample")
    register_model(root)
    kiv_model(root)
    for path in CHECK["differ"]:
        print("differs from its generator: " + path)
    return 1 if CHECK["differ"] else 0


if __name__ == "__main__":
    sys.exit(main())
