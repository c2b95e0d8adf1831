object ListForm: TListForm
  Left = 200
  Top = 120
  Width = 400
  Height = 200
  Caption = 'ListForm'
  Color = clBtnFace
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  FormStyle = fsMDIChild
  Position = poDefaultPosOnly
  Visible = True
  OnActivate = FormActivate
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  OnDeactivate = FormDeactivate
  OnKeyDown = FormKeyDown
  OnShow = FormShow
  object Image1: TImage
    Left = 0
    Top = 0
    Width = 105
    Height = 105
    AutoSize = True
    PopupMenu = PopupMenu1
    OnDblClick = Image1DblClick
    OnMouseDown = Image1MouseDown
  end
  object FontDialog1: TFontDialog
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'ＭＳ Ｐゴシック'
    Font.Style = []
    MinFontSize = 0
    MaxFontSize = 0
  end
  object PopupMenu1: TPopupMenu
    object Open1: TMenuItem
      Caption = '開く(&O)...'
      OnClick = Open1Click
    end
    object Close1: TMenuItem
      Caption = '閉じる(&C)'
      OnClick = Close1Click
    end
    object N4: TMenuItem
      Caption = '-'
    end
    object Copy1: TMenuItem
      Caption = 'ｺﾋﾟｰ(&Y)'
      OnClick = Copy1Click
    end
    object Move1: TMenuItem
      Caption = '移動(&M)'
      OnClick = Move1Click
    end
    object Rename1: TMenuItem
      Caption = 'ﾌｧｲﾙ名変更(&R)'
      OnClick = Rename1Click
    end
    object Delete1: TMenuItem
      Caption = '削除(&D)'
      OnClick = Delete1Click
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Print1: TMenuItem
      Caption = '印刷(&P)...'
      object Print2: TMenuItem
        Caption = '印刷(&P)'
        OnClick = Print2Click
      end
      object Preview1: TMenuItem
        Caption = 'ﾌﾟﾚﾋﾞｭｰ(&V)'
        OnClick = Preview1Click
      end
      object Setup1: TMenuItem
        Caption = '設定(&S)'
        OnClick = Setup1Click
      end
    end
    object Savelist1: TMenuItem
      Caption = '一覧の保存(&S)'
      OnClick = Savelist1Click
    end
    object CopytoClipboard11: TMenuItem
      Caption = 'ｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ(&B)'
      OnClick = CopytoClipboard11Click
    end
    object N3: TMenuItem
      Caption = '-'
    end
    object Option1: TMenuItem
      Caption = 'ｵﾌﾟｼｮﾝ(&I)'
      object Size1: TMenuItem
        Caption = 'ｻﾑﾈｲﾙのｻｲｽﾞ(&S)'
        OnClick = Size1Click
      end
      object Comment1: TMenuItem
        Caption = 'ｺﾒﾝﾄ(&C)'
        OnClick = Comment1Click
      end
      object Font1: TMenuItem
        Caption = 'ﾌｫﾝﾄ(&F)'
        OnClick = Font1Click
      end
      object Square1: TMenuItem
        Caption = '正方形表示(&Q)'
        OnClick = Square1Click
      end
    end
    object N2: TMenuItem
      Caption = '-'
    end
    object Selectall1: TMenuItem
      Caption = 'すべて選択(&L)'
      OnClick = Selectall1Click
    end
    object Revers1: TMenuItem
      Caption = '反転(&V)'
      OnClick = Revers1Click
    end
    object Clear1: TMenuItem
      Caption = 'ｸﾘｱｰ(&E)'
      OnClick = Clear1Click
    end
    object Escape1: TMenuItem
      Caption = 'ｷｬﾝｾﾙ(&A)'
      OnClick = Escape1Click
    end
  end
end
