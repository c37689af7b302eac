#!/usr/bin/python3
"""Writes the game's whole data/ tree (and, without --out, the numbered sheets and the map picture
in docs/).

    tools/generate_data.py                 regenerate data/ and docs/ in this repository
    tools/generate_data.py --out DIR       write the data tree into DIR/data instead (no docs)

Two runs give the same bytes. Files under the data directory that the generator does not make
are removed, so the tree holds exactly what the generator writes."""

import argparse
import io
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from cryogen import audio, docs, fonts, level, sprites, texts, tiles, town  # noqa: E402
from cryogen.canvas import save_png  # noqa: E402

TALK_WIDTH = 250   # pixels of the talk box a line of text may take
TALK_LINES = 4


def png_bytes(img):
    buf = io.BytesIO()
    save_png(img, buf)
    return buf.getvalue()


def check_talk_text(small, text, sep):
    lines = text.split(sep)
    assert len(lines) <= TALK_LINES, "too many lines for the talk box: %r" % text
    for line in lines:
        assert small.width(line + " ") <= TALK_WIDTH, "too wide for the talk box: %r" % line


def build():
    """Every file of the data tree: path relative to the repository root -> bytes."""
    out = {}
    main = sprites.make_main()
    for i, img in enumerate(main):
        out["data/sprites/%d.png" % i] = png_bytes(img)
    portraits = sprites.make_portraits()
    for i, img in enumerate(portraits):
        out["data/portraits/%d.png" % i] = png_bytes(img)
    tile_images = tiles.make_tiles()
    for i, img in enumerate(tile_images):
        out["data/tiles/%d.png" % i] = png_bytes(img)

    for i, samples in enumerate(audio.make_samples()):
        out["data/sounds/%d.wav" % i] = audio.wav_bytes(samples)
    tracks = audio.make_music()
    out["data/music/0.ogg"] = audio.encode_ogg(tracks[0], 20001) + audio.id3v1(
        "Cold Storage", "Cryobin 2", "Cryobin 2 Soundtrack", "2024", "Synthesised in tools/", 52)
    out["data/music/1.ogg"] = audio.encode_ogg(tracks[1], 20002)

    big, small = fonts.big_font(), fonts.small_font()
    out["data/font.png"] = png_bytes(big.page)
    out["data/font.fnt"] = big.definition().encode("ascii")
    out["data/smallfont.png"] = png_bytes(small.page)
    out["data/smallfont.fnt"] = small.definition().encode("ascii")

    grid = town.town()
    problems = level.check(grid, len(tile_images))
    assert not problems, "the level is broken:\n  " + "\n  ".join(problems)
    assert level.survival_ring_open(grid) > 0.75, "the survival ring is too closed"
    out["data/map0.dat"] = town.map_text(grid).encode("ascii")
    out["data/map1.dat"] = town.map_text(town.editor_map()).encode("ascii")
    out["data/entities.txt"] = level.entities_text().encode("ascii")
    for i, text in enumerate(level.actor_files()):
        out["data/actors/%d.def" % i] = text.encode("ascii")
    for c in level.CIVILIANS:
        if c.dialogue:
            check_talk_text(small, c.dialogue, "\\")
    for _x, _y, _r, text in level.AREA_MESSAGES:
        check_talk_text(small, text, "\\")
    for text in texts.SAY_TEXTS:
        check_talk_text(small, text, "@")

    for path, make in sorted(texts.SCRIPTS.items()):
        out[path] = make().encode("ascii")
    out["data/credits.txt"] = texts.lines_file(texts.CREDITS).encode("ascii")
    for line in texts.CREDITS:
        assert 20 + big.width(line) <= 780, "credits line too wide: %r" % line
    out["data/texts/notices.txt"] = texts.lines_file(texts.NOTICES).encode("ascii")
    out["data/physics.dat"] = texts.physics().encode("ascii")
    return out, dict(grid=grid, tiles=tile_images, main=main, portraits=portraits)


def write_tree(root, files):
    for rel, data in sorted(files.items()):
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    data_root = os.path.join(root, "data")
    wanted = {os.path.normpath(os.path.join(root, rel)) for rel in files}
    for dirpath, _dirs, names in os.walk(data_root):
        for name in names:
            path = os.path.normpath(os.path.join(dirpath, name))
            if path not in wanted:
                os.remove(path)


def write_docs(root, extra):
    entities = [("gun" if k not in ("pill", "health") else "power", x, y)
                for k, x, y in level.pickup_boxes()]
    entities += [("hospitalspawn", tx * 48, ty * 48) for tx, ty in level.HOSPITALS]
    entities += [("areamessage", x, y) for x, y, _r, _t in level.AREA_MESSAGES]
    entities += [("areascript", x, y) for x, y, _r, _t in level.AREA_SCRIPTS]
    overview = docs.map_overview(extra["grid"], extra["tiles"], entities, level.actor_boxes(),
                                 level.cryobin_boxes())
    os.makedirs(os.path.join(root, "docs"), exist_ok=True)
    save_png(overview, os.path.join(root, "docs", "map0.png"))
    save_png(docs.sprite_sheet(extra["main"]), os.path.join(root, "docs", "sprites.png"))
    save_png(docs.sprite_sheet(extra["tiles"], columns=13), os.path.join(root, "docs", "tiles.png"))
    save_png(docs.sprite_sheet(extra["portraits"], columns=10),
             os.path.join(root, "docs", "portraits.png"))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", help="write DIR/data instead of the repository's data/")
    args = ap.parse_args()
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    files, extra = build()
    root = args.out if args.out else repo
    write_tree(root, files)
    if not args.out:
        write_docs(repo, extra)
    print("wrote %d files under %s" % (len(files), os.path.join(root, "data")))


if __name__ == "__main__":
    main()
