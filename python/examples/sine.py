"""The README's first program in Python: the sine curve over 0..2π and the words "sin x", saved as sine.png
in the current folder."""

import math

import calcscreen as cs

cs.init_calc_screen()  # the fonts packaged with the module
cs.init_screen()  # palette, frame and the four blank panes
cs.set_view_window(0, 2 * math.pi, 1, -1, 1, 0.5)  # x 0..2π ticked every 1, y −1..1 every 0.5
x = 0.0
while x <= 2 * math.pi:
    cs.plot_point(x, math.sin(x))
    cs.connect_plots()
    x += 0.1
for code in b"sin x":
    cs.put_text_char(code)
cs.save_screenshot("sine.png")  # 320 × 200, 8-bit indexed, with the palette
