"""Reads an SVG document with Python's XML parser and prints what the chart tests check.

Lines printed:
  size WIDTH HEIGHT VIEWBOX      the root's attributes
  glyphs N                       glyphs drawn that have an outline (blanks have none)
  stroke COLOUR DASH WIDTH       each stroked path, in order; DASH is - for solid lines
Exits nonzero, saying why, when the document is not well-formed XML or not SVG.
"""
import sys
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"
HREF = "{http://www.w3.org/1999/xlink}href"


def style_of(element):
    pairs = (part.split(":", 1) for part in element.get("style", "").split(";") if ":" in part)
    return {name.strip(): value.strip() for name, value in pairs}


def main(path):
    root = ElementTree.parse(path).getroot()
    if root.tag != SVG + "svg":
        sys.exit("not an SVG document: " + root.tag)
    print("size", root.get("width"), root.get("height"), root.get("viewBox"))

    blank = set()
    for symbol in root.iter(SVG + "symbol"):
        if all(not path.get("d", "").strip() for path in symbol.iter(SVG + "path")):
            blank.add(symbol.get("id"))
    uses = [use.get(HREF, "").lstrip("#") for use in root.iter(SVG + "use")]
    print("glyphs", sum(1 for name in uses if name not in blank))

    for path in root.iter(SVG + "path"):
        style = style_of(path)
        if style.get("stroke", "none") == "none":
            continue
        print("stroke", style["stroke"], style.get("stroke-dasharray", "-"),
              style.get("stroke-width", "1"))


if __name__ == "__main__":
    main(sys.argv[1])
