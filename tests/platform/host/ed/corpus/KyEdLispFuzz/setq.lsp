(setq a (list 1 2.5 "t\"x" (quote (b c)) nil t))
