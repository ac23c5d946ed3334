;; kymo.pat - the host's standard hatch patterns, in drawing units.
;; "*NAME, description" then one line a family of lines:
;; angle, x-origin, y-origin, delta-x, delta-y [, dash, gap, ...]
*SOLID, Solid fill
45, 0,0, 0,.125
*ANGLE, Angle steel
0, 0,0, 0,.275, .2,-.075
90, 0,0, 0,.275, .2,-.075
*ANSI31, ANSI Iron, Brick, Stone masonry
45, 0,0, 0,.125
*ANSI32, ANSI Steel
45, 0,0, 0,.375
45, .176776695,0, 0,.375
*ANSI37, ANSI Lead, Zinc, Magnesium, Sound/Heat/Elec Insulation
45, 0,0, 0,.125
135, 0,0, 0,.125
*AR-BRSTD, Standard brick pattern
0, 0,0, 0,2.667
90, 0,0, 2.667,4, 2.667,-2.667
*AR-CONC, Random dot and stone pattern
50, 0,0, 4.12975034,-5.89789472, .75,-8.25
355, 0,0, -2.59611164,-7.20302025, .6,-6.6
*BRICK, Brick or masonry-type surface
0, 0,0, 0,.25
90, 0,0, .25,.25, .25,-.25
*CROSS, A series of crosses
0, 0,0, .25,.25, .125,-.375
90, .0625,-.0625, .25,.25, .125,-.375
*DOTS, A series of dots
0, 0,0, .03125,.0625, 0,-.0625
*EARTH, Earth or ground (subterranean)
0, 0,0, .25,.25, .25,-.25
90, .21875,.03125, .25,.25, .25,-.25
*GRAVEL, Gravel pattern
228.0128, .72,1, 12.041,-.074, .134,-13.32
*HONEY, Honeycomb pattern
0, 0,0, .1875,.108253175, .125,-.25
120, 0,0, .1875,.108253175, .125,-.25
60, .125,0, .1875,.108253175, .125,-.25
*INSUL, Insulation material
0, 0,0, 0,.375
0, 0,.125, 0,.375, .125,-.125
*LINE, Parallel horizontal lines
0, 0,0, 0,.125
*NET, Horizontal / vertical grid
0, 0,0, 0,.125
90, 0,0, 0,.125
*SACNCR, Concrete
45, 0,0, 0,.09375
45, .066291261,0, 0,.09375, 0,-.09375
*STEEL, Steel material
45, 0,0, 0,.125
45, 0,.0625, 0,.125
