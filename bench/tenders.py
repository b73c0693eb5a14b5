"""Writes one invented, priced LV of any size in each input format, and counts the positions of an export.

Everything goes line by line: a started program inherits the peak memory of its parent.
"""

from dataclasses import dataclass
from typing import Callable, Iterator

POSITIONS_PER_SECTION = 100
SECTIONS = 999  # as many as the three places of a section's number hold
WORKS = [
    ("Oberboden abtragen und lagern", "m3"),
    ("Außenwand aus Kalksandstein", "m2"),
    ("Betonstahl für Decken", "t"),
    ("Türöffnung anlegen", "St"),
    ("Dränleitung verlegen", "m"),
]
LONG_TEXT = [
    "Ausführung nach Werkplan und Angabe der Bauleitung,",
    "einschließlich Lieferung aller Stoffe frei Baustelle,",
    "Arbeitshöhe bis 4,00 m, Gerüste stellt der Bauherr.",
    "Abgerechnet wird nach Aufmaß.",
]


@dataclass(frozen=True)
class Position:
    number: str
    short_text: str
    unit: str
    quantity: int  # thousandths
    price: int  # cents

    @property
    def total(self):
        return (self.quantity * self.price + 500) // 1000


def sections(count):
    """The number and the positions of each section: 100 a section, more where 999 sections would not hold them."""
    per_section = max(POSITIONS_PER_SECTION, -(-count // SECTIONS))
    for section, first in enumerate(range(0, count, per_section), 1):
        positions = []
        for n in range(first, min(first + per_section, count)):
            work, unit = WORKS[n % len(WORKS)]
            number = f"{(n - first + 1) * 10:04}"
            positions.append(Position(number, f"{work}, Art {n + 1}", unit, 1000 + n * 73 % 90000, 95 + n * 41 % 20000))
        yield f"{section:03}", positions


def decimal(value, places, point):
    return f"{value // 10**places}{point}{value % 10**places:0{places}}"


def gaeb90_records(count):
    yield "00        86L".ljust(62) + "111PPPP0090"
    yield "01Lagerhalle".ljust(42) + "02.03.26".ljust(29) + "X"
    yield "02Lagerhalle"
    yield "08EUR   Euro"
    grand_total = 0
    for section, positions in sections(count):
        yield f"11{section:9}N"
        yield f"12Bauteil {section}"
        for p in positions:
            yield f"21{section + p.number:9}NNN         {p.quantity:011}{p.unit}"
            yield f"23{section + p.number:9} {p.price * 10:011} {p.total:012}"
            yield f"25{p.short_text}"
            yield from (f"26   {line}" for line in LONG_TEXT)
        total = sum(p.total for p in positions)
        grand_total += total
        yield f"31{section}"
        yield f"32{section:9} {total:012}"
    yield f"99{grand_total:012}".ljust(69) + f"{count:05}"


def gaeb90(count):
    for number, record in enumerate(gaeb90_records(count), 1):
        yield f"{record:74}{number:06}"


def gaeb2000(count):
    yield """#begin[GAEB]
#begin[GAEBInfo]
[Version]1.2[end]
[Zeichensatz]ANSI[end]
#end[GAEBInfo]
#begin[PrjInfo]
[Name]Lagerhalle[end]
[Wae]EUR[end]
#end[PrjInfo]
#begin[Vergabe]
[DP]86[end]
#begin[LV]
#begin[LVInfo]
[Name]01[end]
[Bez]Lagerhalle[end]
[KurzLang]1[end]"""
    for kind, length in ("LVStufe", 3), ("Position", 4):
        yield f"#begin[LVGlied]\n[Typ]{kind}[end]\n[Laenge]{length}[end]\n#end[LVGlied]"
    yield "#end[LVInfo]"
    long_text = "\n".join(LONG_TEXT)
    for section, positions in sections(count):
        yield f"#begin[LVBereich]\n[OZ]{section}[end]\n[Bez]Bauteil {section}[end]"
        for p in positions:
            yield f"""#begin[Position]
[OZ]{section}{p.number}[end]
[ME]{p.unit}[end]
[Menge]{decimal(p.quantity, 3, ",")}[end]
[EP]{decimal(p.price, 2, ",")}[end]
[GB]{decimal(p.total, 2, ",")}[end]
#begin[Beschreibung]
[Langtext]{long_text}[end]
[Kurztext]{p.short_text}[end]
#end[Beschreibung]
#end[Position]"""
        yield "#end[LVBereich]"
    yield "#end[LV]\n#end[Vergabe]\n#end[GAEB]"


def gaeb_xml(count):
    def text(lines):
        return "".join(f"<p><span>{line}</span></p>" for line in lines)

    yield """<?xml version="1.0" encoding="UTF-8"?>
<GAEB xmlns="http://www.gaeb.de/GAEB_DA_XML/DA86/3.3">
<GAEBInfo><Version>3.3</Version><VersDate>2021-05</VersDate><Date>2026-03-02</Date></GAEBInfo>
<PrjInfo><NamePrj>Lagerhalle</NamePrj></PrjInfo>
<Award><DP>86</DP><AwardInfo><Cur>EUR</Cur></AwardInfo>
<BoQ ID="LV"><BoQInfo><Name>01</Name><LblBoQ>Lagerhalle</LblBoQ><OutlCompl>AllTxt</OutlCompl>"""
    for kind, length in ("BoQLevel", 3), ("Item", 4):
        yield f"<BoQBkdn><Type>{kind}</Type><Length>{length}</Length><Num>Yes</Num></BoQBkdn>"
    yield "</BoQInfo><BoQBody>"
    for section, positions in sections(count):
        label = text([f"Bauteil {section}"])
        yield f'<BoQCtgy ID="B{section}" RNoPart="{section}"><LblTx>{label}</LblTx><BoQBody><Itemlist>'
        for p in positions:
            yield (
                f'<Item ID="P{section}{p.number}" RNoPart="{p.number}"><Qty>{decimal(p.quantity, 3, ".")}</Qty>'
                f'<QU>{p.unit}</QU><UP>{decimal(p.price, 2, ".")}</UP><IT>{decimal(p.total, 2, ".")}</IT>'
                f"<Description><CompleteText><DetailTxt><Text>{text(LONG_TEXT)}</Text></DetailTxt>"
                f"<OutlineText><OutlTxt><TextOutlTxt>{text([p.short_text])}</TextOutlTxt></OutlTxt></OutlineText>"
                "</CompleteText></Description></Item>"
            )
        total = decimal(sum(p.total for p in positions), 2, ".")
        yield f"</Itemlist></BoQBody><Totals><Total>{total}</Total></Totals></BoQCtgy>"
    yield "</BoQBody></BoQ></Award></GAEB>"


def gaeb_xml_two_places(count):
    """DA XML with two group levels and positions of two places each, as the ÖNORM formats hold them."""

    def text(lines):
        return "".join(f"<p><span>{line}</span></p>" for line in lines)

    yield """<?xml version="1.0" encoding="UTF-8"?>
<GAEB xmlns="http://www.gaeb.de/GAEB_DA_XML/DA86/3.3">
<GAEBInfo><Version>3.3</Version><VersDate>2021-05</VersDate><Date>2026-03-02</Date></GAEBInfo>
<PrjInfo><NamePrj>Lagerhalle</NamePrj></PrjInfo>
<Award><DP>86</DP><AwardInfo><Cur>EUR</Cur></AwardInfo>
<BoQ ID="LV"><BoQInfo><Name>01</Name><LblBoQ>Lagerhalle</LblBoQ><OutlCompl>AllTxt</OutlCompl>"""
    for kind in "BoQLevel", "BoQLevel", "Item":
        yield f"<BoQBkdn><Type>{kind}</Type><Length>2</Length><Num>Yes</Num></BoQBkdn>"
    yield "</BoQInfo><BoQBody>"
    per_group = POSITIONS_PER_SECTION // 2
    top = None
    for index, first in enumerate(range(0, count, per_group)):
        group, sub_group = (f"{number + 1:02}" for number in divmod(index, 50))
        if group != top:
            if top:
                yield "</BoQBody></BoQCtgy>"
            top = group
            yield f'<BoQCtgy ID="G{group}" RNoPart="{group}"><LblTx>{text([f"Gebäude {group}"])}</LblTx><BoQBody>'
        label = text([f"Bauteil {group}.{sub_group}"])
        yield f'<BoQCtgy ID="G{group}{sub_group}" RNoPart="{sub_group}"><LblTx>{label}</LblTx><BoQBody><Itemlist>'
        for n in range(first, min(first + per_group, count)):
            work, unit = WORKS[n % len(WORKS)]
            quantity = (1000 + n * 73 % 90000) // 10 * 10  # two decimals, as the ÖNORM formats hold them
            p = Position(f"{n - first + 1:02}", f"{work}, Art {n + 1}", unit, quantity, 95 + n * 41 % 20000)
            yield (
                f'<Item ID="P{group}{sub_group}{p.number}" RNoPart="{p.number}"><Qty>{decimal(p.quantity, 3, ".")}</Qty>'
                f'<QU>{p.unit}</QU><UP>{decimal(p.price, 2, ".")}</UP><IT>{decimal(p.total, 2, ".")}</IT>'
                f"<Description><CompleteText><DetailTxt><Text>{text(LONG_TEXT)}</Text></DetailTxt>"
                f"<OutlineText><OutlTxt><TextOutlTxt>{text([p.short_text])}</TextOutlTxt></OutlTxt></OutlineText>"
                "</CompleteText></Description></Item>"
            )
        yield "</Itemlist></BoQBody></BoQCtgy>"
    if top:
        yield "</BoQBody></BoQCtgy>"
    yield "</BoQBody></BoQ></Award></GAEB>"


def datanorm(count):
    """A DATANORM 5 article file: one article for each position, with its long text in D records."""
    yield "V;050;A;20260302;EUR;Lagerhalle;Baustoffhandel;;"
    for _, positions in sections(count):
        for p in positions:
            work, kind = p.short_text.split(", ")
            article = f"{p.number}{len(p.short_text)}{p.price}"
            yield f"A;N;{article};{work};{kind};{p.unit};1;1;{p.price};001;"
            yield from (f"D;N;{article};{line:02};F;{text};" for line, text in enumerate(LONG_TEXT, 1))
    yield "E;N;Ende;"


def partner_csv(count):
    """The partner's CSV offer file, with a group for each section."""
    yield "000;QVO;1.0"
    yield "K00;86;M;;;;;;111PPPP;"
    yield "K01;Lagerhalle;02032026;;;"
    grand_total = 0
    for section, positions in sections(count):
        yield f"E00;{section};;{section}"
        yield f"E12;Bauteil {section}"
        for p in positions:
            oz = section + p.number
            yield f"P01;{oz};;;;;{p.quantity};;{p.unit};;{section}.{p.number}"
            yield f"P10;{oz};;{p.total};{p.price}"
            yield f"P25;{p.short_text}"
            yield from (f"P26;{line};{text}" for line, text in enumerate(LONG_TEXT, 1))
        total = sum(p.total for p in positions)
        grand_total += total
        yield f"E90;{total}"
        yield "E99"
    yield f"999;;{grand_total}"


def scanned_text(count):
    """In the layout of samples/Doppelgarage.txt, which a built-in format recognises."""
    indent = " " * 15
    for index, (_, positions) in enumerate(sections(count)):
        part, section = (f"{number + 1:02}" for number in divmod(index, 50))
        if section == "01":
            yield f"{part:15}Gebäude {part}\n"
        yield f"{part} {section:12}Bauteil {section}\n"
        for p in positions:
            yield f"{part} {section} {p.number:9}{p.short_text}"
            yield from (indent + line for line in LONG_TEXT)
            quantity = f"{decimal(p.quantity, 3, ',')} {p.unit}"
            yield f"{indent}{quantity:48}EP {decimal(p.price, 2, ',')} GP {decimal(p.total, 2, ',')} Euro\n"


@dataclass(frozen=True)
class Format:
    name: str
    extension: str
    encoding: str
    lines: Callable[[int], Iterator[str]]
    import_options: tuple = ()
    driver: str = ""
    position_start: bytes = b""  # of the one line that opens a position in an export
    opens_position: Callable[[bytes], bool] | None = None  # where no one start marks that line
    made_from: "Format | None" = None  # the input from which an export of this program makes this one
    def write(self, path, count):
        with open(path, "w", encoding=self.encoding, newline="\r\n") as file:
            file.writelines(line + "\n" for line in self.lines(count))

    def count_positions(self, path):
        """None for a format that has no line for each position."""
        if not (self.position_start or self.opens_position):
            return None
        with open(path, "rb") as file:
            opens = self.opens_position or (lambda line: line.lstrip().startswith(self.position_start))
            return sum(map(opens, file))


GAEB_90 = Format("GAEB 90", "d86", "cp850", gaeb90, driver="GAEB90", position_start=b"21")
GAEB_2000 = Format("GAEB 2000", "p86", "cp1252", gaeb2000, driver="GAEB2000", position_start=b"#begin[Position]")
GAEB_XML = Format("GAEB DA XML", "x86", "utf-8", gaeb_xml, driver="GAEBDAXML", position_start=b"<Item ")
SCANNED_TEXT = Format("scanned text", "txt", "cp1252", scanned_text, import_options=("-F", "Kavro DBD-Kalk.ansätze"))
GAEB_XML_TWO_PLACES = Format("GAEB DA XML, levels of two places", "x86", "utf-8", gaeb_xml_two_places)
DATANORM = Format("DATANORM", "001", "cp850", datanorm, import_options=("-I", "DATANORM"))
PARTNER_CSV = Format("partner CSV", "qvo", "cp1252", partner_csv)


ONORM_B = Format("ÖNORM B", "dtn", "cp850", None, driver="ÖNORM", opens_position=lambda line: line[12:13] == b"N",
                 made_from=GAEB_XML_TWO_PLACES)
ONORM_XML = Format("ÖNORM A2063", "onlv", "utf-8", None, driver="ÖNORM A2063", position_start=b"<ungeteilteposition",
                   made_from=GAEB_XML_TWO_PLACES)
VUN_XML = Format("VUN-XML", "xml", "utf-8", None, driver="XML", position_start=b"<position>", made_from=GAEB_XML)
SIA_451 = Format("SIA 451", "01s", "cp850", None, driver="SIA451", import_options=("-I", "SIA451"),
                 opens_position=lambda line: line.startswith(b"G") and line[41:42] == b"2", made_from=GAEB_90)
PDF = Format("PDF", "pdf", "", None, driver="PDF")
