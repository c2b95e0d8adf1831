object A: TForm
  X = 'unterminated
end
