"""Generator of the game's content: every file under data/ and the overview pictures in docs/.

Everything is drawn, synthesised or written by this package from code alone (the glyphs come
from the system's DejaVu fonts). The output is deterministic: the random numbers come from a
seeded generator of our own, and no file carries a time stamp.
"""
