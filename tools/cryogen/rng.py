"""A small deterministic random generator (xorshift64*), so that the content never depends on
the version of Python's own generator."""


class Rng:
    def __init__(self, seed):
        self.state = (seed * 0x9E3779B97F4A7C15 + 0x2545F4914F6CDD1D) & 0xFFFFFFFFFFFFFFFF
        if self.state == 0:
            self.state = 1

    def next64(self):
        x = self.state
        x ^= (x >> 12)
        x ^= (x << 25) & 0xFFFFFFFFFFFFFFFF
        x ^= (x >> 27)
        self.state = x
        return (x * 0x2545F4914F6CDD1D) & 0xFFFFFFFFFFFFFFFF

    def random(self):
        """A float in [0, 1)."""
        return (self.next64() >> 11) / float(1 << 53)

    def uniform(self, a, b):
        return a + (b - a) * self.random()

    def randint(self, a, b):
        """An int in [a, b], both ends included."""
        return a + int(self.random() * (b - a + 1))

    def choice(self, seq):
        return seq[int(self.random() * len(seq))]

    def gauss(self):
        """Roughly normal, mean 0 and deviation 1 (sum of uniforms)."""
        return sum(self.random() for _ in range(6)) - 3.0
